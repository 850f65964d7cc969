// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's file dialog, opened for a grown-up, grows with the screen as the game's own grown-up
// windows do, and reads whole at either size.
#include "grown_up_window.h"
#include "layout.h"
#include "qt_texts.h"
#include "test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QToolButton>

using namespace piyo;

class tst_grown_up_window : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt's file dialog keeps its columns and places in the user's settings: a test's own.
        QStandardPaths::setTestModeEnabled(true);
        install_qt_translations();
    }
    void init() { m_box = std::make_unique<testing::Sandbox>(); }
    void cleanup() { m_box.reset(); }

    void file_dialog_grows_with_the_screen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("save");
        for (const QSize screen : {QSize(1024, 768), QSize(1920, 1080)}) {
            const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            QTest::addRow("%s, open pictures", qPrintable(size)) << screen << false;
            QTest::addRow("%s, save the CSV file", qPrintable(size)) << screen << true;
        }
    }
    void file_dialog_grows_with_the_screen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, save);
        m_box->write(QStringLiteral("ねこ.png"), QByteArray());
        const QString path =
            save ? m_box->path(QStringLiteral("ぴよもじ-クイズ.csv")) : m_box->folder();
        const auto make = [&] {
            auto dialog =
                make_file_dialog(nullptr, QStringLiteral("CSVファイルの保存"), path,
                                 QStringLiteral("CSVファイル (*.csv)"),
                                 save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog->show();
            return dialog;
        };
        test_doubles().screen_size = QSize(1024, 768);
        int firstColumn = 0;
        QSize design;
        {
            const auto small = make();
            design = small->size();
            firstColumn = small->findChild<QHeaderView *>()->sectionSize(0);
        }
        test_doubles().screen_size = screen;
        auto dialog = make();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const double grow = grown_up_scale(screen);

        const QStringList cut = testing::cut_texts(dialog.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        QCOMPARE(dialog->size(), grown_up_size(design, screen));
        QCOMPARE(dialog->font().pointSizeF(), QApplication::font().pointSizeF() * grow);
        const int icon = qRound(dialog->style()->pixelMetric(QStyle::PM_SmallIconSize) * grow);
        const QList<QAbstractItemView *> views = dialog->findChildren<QAbstractItemView *>();
        QVERIFY(!views.isEmpty());
        for (const QAbstractItemView *view : views)
            QCOMPARE(view->iconSize(), QSize(icon, icon));
        const int buttonIcon = dialog->style()->pixelMetric(QStyle::PM_ButtonIconSize);
        for (const QToolButton *button : dialog->findChildren<QToolButton *>())
            QVERIFY(button->iconSize().width() >= qRound(buttonIcon * grow));
        // The detailed list's columns as wide, to the text, as on the smaller screen.
        const QHeaderView *columns = dialog->findChild<QHeaderView *>();
        QVERIFY(columns);
        QCOMPARE(columns->sectionSize(0), qRound(firstColumn * grow));
        // What it is for: the suggested name to save under, or the pictures to choose from.
        QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(dialog->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFiles);
        if (save)
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                     QStringLiteral("ぴよもじ-クイズ.csv"));

        // Qt keeps the columns for the next dialog as on the smaller screen, so that they
        // grow once, not again with every dialog opened.
        dialog.reset();
        test_doubles().screen_size = QSize(1024, 768);
        QCOMPARE(make()->findChild<QHeaderView *>()->sectionSize(0), firstColumn);
    }

private:
    std::unique_ptr<testing::Sandbox> m_box;
};

QTEST_MAIN(tst_grown_up_window)
#include "tst_grown_up_window.moc"
