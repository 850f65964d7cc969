// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "app_exit.h"
#include "fonts.h"
#include "message_box.h"
#include "shared_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace piyo::testing
{

// Each kind is made by its own call; an unknown kind, or one the system lacks, gives false without
// touching path.
bool make_special_file(const QString &kind, const QString &path, qint64 limit)
{
    // mkpath also makes any missing parents and succeeds when the folder is already there.
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("huge")) {
        QFile file(path);
        // Resizing to limit + 1 makes the file one byte longer than limit, e.g. limit 1024 gives
        // 1025 bytes; a failed open skips the resize and gives false.
        return file.open(QIODevice::WriteOnly) && file.resize(limit + 1);
    }
#ifdef Q_OS_WIN
    return false;
#else
    if (kind == QLatin1String("zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    return false;
#endif
}

bool special_file_exists_here(const QString &kind)
{
#ifdef Q_OS_WIN
    // On Windows only the kinds made with Qt calls alone exist; elsewhere every kind, even an
    // unknown one, reports true.
    return kind == QLatin1String("folder") || kind == QLatin1String("huge");
#else
    Q_UNUSED(kind);
    return true;
#endif
}

Sandbox::Sandbox()
{
    install_font_substitutes();
    // The program's folder and settings file point into the temporary folder, so nothing a test
    // writes reaches the real ones.
    test_doubles().program_folder = m_dir.path();
    test_doubles().settings_file = m_dir.filePath(QStringLiteral("settings.ini"));
    message_test::enable();
    message_test::reset();
    show_parent_notices();
    // The lambda keeps its own share of the counter, so a call to the hook after the Sandbox is
    // gone still has an int to count into.
    std::shared_ptr<int> ends = m_ends;
    set_end_program_hook([ends] { ++*ends; });
    // Replaces the shared state with a default one, so state an earlier test left does not carry
    // over.
    shared_state() = SharedState{};
    // The machines tests run on often have no sound card; the game's own would.
    test_doubles().sound_output = true;
}

Sandbox::~Sandbox()
{
    // The end hook is emptied here; the members then go in reverse order, the temporary folder
    // before the doubles scope.
    message_test::reset();
    set_end_program_hook({});
}

// A missing or unopenable file reads as an empty array, the same as an empty file.
QByteArray Sandbox::read(const QString &name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void type_keys(QWidget *window, const QString &keys)
{
    for (const QChar c : keys) {
        // The focus is looked up again for each key, since a key such as Enter may move it to
        // another widget.
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        if (c == u'⌫')
            QTest::keyClick(target, Qt::Key_Backspace);
        else if (c == u'⎋')
            QTest::keyClick(target, Qt::Key_Escape);
        else if (c == u'⏎')
            QTest::keyClick(target, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(target, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

void delete_top_level_windows()
{
    // Guarded pointers turn null when a window is deleted along with another, and deleting a null
    // pointer does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // A top-level widget with a parent is deleted with that parent, so only parentless ones
        // are deleted directly.
        if (!w->parentWidget())
            windows << w;
    }
    // A window may delete others with it, so each is looked at again before it goes.
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

void Sandbox::write(const QString &name, const QByteArray &bytes) const
{
    // Opening write-only empties an existing file first; when it can't be opened the call does
    // nothing and reports nothing.
    QFile f(path(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

namespace
{
QString control_name(const QWidget *w)
{
    // Falls back to the class name, e.g. QLabel, when a control has no object name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QString told(const QString &what, const QString &text, const QSize &need, const QSize &room)
{
    // Reads, for example, as: lstkotoba row 3 「ぞう」 needs 130x40, has 120x40.
    return QStringLiteral("%1 「%2」 needs %3x%4, has %5x%6")
        .arg(what, text)
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

bool fits(const QSize &need, const QSize &room)
{
    // Both sides must fit; spare room on one side makes up for nothing on the other.
    return need.width() <= room.width() && need.height() <= room.height();
}
} // namespace

QStringList cut_texts(const QWidget *window)
{
    QStringList cut;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        const QSize room = label->contentsRect().size();
        const QFontMetrics metrics(label->font());
        // With word wrap the text is laid out in the label's width with a height of 1 << 20
        // pixels, so the result's height is the wrapped text's; without it the text is one
        // unbounded line, & taken as a mnemonic.
        const QSize need =
            label->wordWrap()
                ? metrics
                      .boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap,
                                    label->text())
                      .size()
                : metrics.boundingRect(QRect(), Qt::TextShowMnemonic, label->text()).size();
        if (!fits(need, room))
            cut << told(control_name(label), label->text(), need, room);
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // A check box needs its box beside the text, which its own wish covers; a button's
        // caption needs only itself.
        const bool boxed =
            qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button);
        const QSize need =
            boxed ? button->sizeHint()
                  : QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
        // A plain button's caption is measured against the whole button, its margins included.
        if (!fits(need, button->size()))
            cut << told(control_name(button), button->text(), need, button->size());
    }
    for (const QComboBox *box : window->findChildren<QComboBox *>()) {
        // A combo box's size hint covers its widest choice, so a box smaller than its hint cuts
        // some choice.
        if (box->isVisibleTo(window) && !fits(box->sizeHint(), box->size()))
            cut << told(control_name(box), box->currentText(), box->sizeHint(), box->size());
    }
    for (const QListView *list : window->findChildren<QListView *>()) {
        if (!list->isVisibleTo(window) || !list->model())
            continue;
        const QFontMetrics metrics(list->font());
        // In icon mode the picture sits above the text; otherwise beside it.
        const bool iconAbove = list->viewMode() == QListView::IconMode;
        const QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            if (list->isRowHidden(row))
                continue;
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QStringList lines = text.split(u'\n');
            int wide = 0;
            for (const QString &line : lines)
                wide = std::max(wide, metrics.horizontalAdvance(line));
            // Each line is one font height: a text with one newline is two lines and needs twice
            // metrics.height().
            const int high = int(lines.size()) * metrics.height();
            QSize icon(0, 0);
            if (!index.data(Qt::DecorationRole).isNull()) {
                // Without a size of its own, a list shows its icons at the style's size.
                const int side = list->style()->pixelMetric(iconAbove ? QStyle::PM_IconViewIconSize
                                                                      : QStyle::PM_ListViewIconSize,
                                                            nullptr, list);
                icon = list->iconSize().isValid() ? list->iconSize() : QSize(side, side);
            }
            // Icon above: the wider of icon and text, by icon height plus text height; icon
            // beside: the widths added, by the taller of the two.
            const QSize need = iconAbove
                                   ? QSize(std::max(wide, icon.width()), icon.height() + high)
                                   : QSize(icon.width() + wide, std::max(icon.height(), high));
            // visualRect gives the place in viewport coordinates, so a left below 0 or a right at
            // or past the viewport's width lies outside the list.
            const QRect place = list->visualRect(index);
            // Past the list's side an item is cut by its frame, however wide its place.
            if (!fits(need, place.size()) || place.left() < 0 ||
                place.right() >= list->viewport()->width())
                cut << told(QStringLiteral("%1 row %2").arg(control_name(list)).arg(row), text,
                            need, place.size());
        }
    }
    return cut;
}

} // namespace piyo::testing
