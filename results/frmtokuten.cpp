// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmtokuten.h"

#include "app_exit.h"
#include "backdrop.h"
#include "drawing.h"
#include "fonts.h"
#include "frmkekka.h"
#include "read_aloud.h"
#include "score_layout.h"
#include "screens.h"
#include "shared_state.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace piyo
{

namespace
{
QLabel *make_label(QWidget *parent, const char *name, quint32 text)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // No back of its own: the picture shows through.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, bgr(text));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

QPushButton *make_button(QWidget *parent, const char *name, const QString &caption, quint32 back)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    paint_button(button, bgr(back));
    button->setAutoDefault(true); // Enter presses the button that has the focus
    return button;
}

// The ink as drawn: a font engine's plain bounding box may be the advance instead (Windows'
// is), which would move "てん" for scores that leave it room.
TextExtent extent_of(const QWidget *label, const QString &text)
{
    const QFontMetricsF metrics(label->font());
    const QRectF ink = metrics.tightBoundingRect(text);
    return {metrics.horizontalAdvance(text), ink.left(), ink.right()};
}
} // namespace

frmtokuten::frmtokuten(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmtokuten"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed single border: a close box, but neither a minimise nor a maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ぴよもじ　２　とくてんだよ"));
    auto *backdrop = new Backdrop(QStringLiteral(":/images/score_background.svg"),
                                  palette().color(QPalette::Base), this);
    // The backdrop holds the focus at first, so that Enter finds the default button rather
    // than whichever button comes first, and a child's held-down Enter from the last
    // question cannot start a new quiz.
    backdrop->setFocusPolicy(Qt::ClickFocus);
    setCentralWidget(backdrop);
    build_controls();

    // Opening steps.
    lay_out_score(fill_screen(this));
    keep_filling_screen(this, [this](const QSize &client) { lay_out_score(client); });
    Label1->setText(QStringLiteral("あなたのとくてんは"));
    Label2->setText(score_caption(shared_state().correct_count));
    Label3->setText(QStringLiteral("てん"));
    cmdkekka->hide();
    if (shared_state().seiseki_siyou) {
        load_records_table();
        cmdkekka->show();
    }
    backdrop->setFocus();
    read_score(shared_state().correct_count * 10);
}

frmtokuten::~frmtokuten() = default;

void frmtokuten::build_controls()
{
    QWidget *client = centralWidget();
    Label1 = make_label(client, "Label1", 0x00FF0000);
    Label2 = make_label(client, "Label2", 0x000000FF);
    Label3 = make_label(client, "Label3", 0x0000FF00);
    cmdkekka = make_button(client, "cmdkekka", QStringLiteral("せいせきを見る"), 0x00FFFF00);
    cmdkekka->setFont(japanese_font(kGothic, 13.5, true));
    Command1 = make_button(client, "Command1", QStringLiteral("もういちどする"), 0x0000FFFF);
    Command2 = make_button(client, "Command2", QStringLiteral("ちがうもんだいをする"), 0x0000FF00);
    Command3 = make_button(client, "Command3", QStringLiteral("おわりにする"), 0x00FF00FF);

    connect(cmdkekka, &QPushButton::clicked, this, &frmtokuten::show_records_table);
    connect(Command1, &QPushButton::clicked, this, &frmtokuten::play_again);
    connect(Command2, &QPushButton::clicked, this, &frmtokuten::choose_other_questions);
    connect(Command3, &QPushButton::clicked, this, [] { end_program(); });
}

void frmtokuten::lay_out_score(const QSize &client)
{
    ScoreLayout l = score_layout(client);
    Label1->setFont(japanese_font(kGothic, l.label1_points));
    Label2->setFont(japanese_font(kGothic, l.label2_points, true));
    Label3->setFont(japanese_font(kGothic, l.label3_points));
    make_room_for_score(l, extent_of(Label2, score_caption(shared_state().correct_count)),
                        extent_of(Label3, QStringLiteral("てん")));
    Label1->setGeometry(whole_pixels(l.Label1));
    Label2->setGeometry(whole_pixels(l.Label2));
    Label3->setGeometry(whole_pixels(l.Label3));
    Command1->setGeometry(whole_pixels(l.Command1));
    cmdkekka->setGeometry(whole_pixels(l.cmdkekka));
    Command2->setGeometry(whole_pixels(l.Command2));
    Command3->setGeometry(whole_pixels(l.Command3));

    for (QPushButton *button : {Command1, Command2, Command3}) {
        button->setFont(japanese_font(kGothic, l.button_points));
        // All four buttons equally high, whatever the rounding of their tops.
        button->resize(button->width(), cmdkekka->height());
    }
}

void frmtokuten::play_again()
{
    // When the pictures cannot be loaded (the quiz has said why), the start screen lets
    // the child choose other questions instead of leaving the game without a screen.
    if (!open_screen(ScreenId::Quiz) && !open_screen(ScreenId::Start))
        return;
    leave();
    close_records_table();
}

void frmtokuten::choose_other_questions()
{
    if (!open_screen(ScreenId::Start))
        return;
    leave();
    close_records_table();
}

void frmtokuten::leave()
{
    m_handing_over = true;
    close();
}

void frmtokuten::load_records_table()
{
    m_records = new frmkekka(this);
}

void frmtokuten::show_records_table()
{
    // A table closed by a clear loads anew; nothing is pending then, so nothing is appended.
    if (!m_records || m_records->is_closed()) {
        delete m_records;
        m_records = new frmkekka(this);
    }
    m_records->exec();
    if (m_records && m_records->is_closed())
        delete m_records;
}

void frmtokuten::close_records_table()
{
    delete m_records;
}

void frmtokuten::closeEvent(QCloseEvent *event)
{
    // The close box ends the game as "おわりにする" does: the quiz is already stored, and no
    // records table is left loaded behind an invisible screen.
    if (!m_handing_over)
        end_program();
    event->accept();
}

void frmtokuten::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdkekka->isVisible() && cmdkekka->isEnabled())
            cmdkekka->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace piyo
