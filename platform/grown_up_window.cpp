// SPDX-License-Identifier: GPL-3.0-or-later
#include "grown_up_window.h"

#include "drawing.h"
#include "fonts.h"
#include "layout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QWidget>
#include <cmath>

namespace piyo
{

int grown_up_pixels(int design)
{
    return grown_up_length(design, screen_size());
}

QSize grown_up_pixels(const QSize &design)
{
    return {grown_up_pixels(design.width()), grown_up_pixels(design.height())};
}

QFont grown_up_font(const QString &face, double points, bool bold)
{
    return japanese_font(face, points * grown_up_scale(screen_size()), bold);
}

QFont grown_up_font(QFont design)
{
    // A font given in pixels (none of ours) has no points to grow.
    if (design.pointSizeF() > 0)
        design.setPointSizeF(design.pointSizeF() * grown_up_scale(screen_size()));
    return design;
}

void grow_with_screen(QWidget *window, const QFont &designFont, const QSize &designSize)
{
    window->setFont(grown_up_font(designFont));
    if (designSize.isValid())
        window->resize(grown_up_size(designSize, screen_size()));
}

namespace
{
// Qt keeps the widths of the detailed list's columns for the next file dialog: they are kept
// as drawn for 1024 x 768, so that every dialog grows them once, not once more each time.
class GrownFileDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;
    ~GrownFileDialog() override
    {
        for (QHeaderView *header : findChildren<QHeaderView *>()) {
            for (int i = 0; i < header->count(); ++i)
                header->resizeSection(i, int(std::lround(header->sectionSize(i) / m_grow)));
        }
    }
    // The columns grow as the dialog is made, by the scale of the screen then.
    void grow_columns()
    {
        m_grow = grown_up_scale(screen_size());
        for (QHeaderView *header : findChildren<QHeaderView *>()) {
            for (int i = 0; i < header->count(); ++i)
                header->resizeSection(i, int(std::lround(header->sectionSize(i) * m_grow)));
        }
    }

private:
    double m_grow = 1;
};
} // namespace

std::unique_ptr<QFileDialog> make_file_dialog(QWidget *parent, const QString &caption,
                                              const QString &path, const QString &filter,
                                              QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<GrownFileDialog>(parent, caption, path, filter);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFiles);
    // The size Qt gives it, for the program's own text, is its design.
    const QSize design = dialog->size();
    grow_with_screen(dialog.get(), QApplication::font(dialog.get()), design);
    // The lists' small icons, which keep the style's size unless told, and the buttons'.
    const int icon = grown_up_pixels(dialog->style()->pixelMetric(QStyle::PM_SmallIconSize));
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
        view->setIconSize({icon, icon});
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        button->setIconSize(grown_up_pixels(button->iconSize()));
    // The columns of the detailed list, which Qt sizes for its own text.
    dialog->grow_columns();
    // The places beside the files as wide as their longest name: the width Qt gives them
    // cuts コンピュータ short once the text has grown.
    if (auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar")))
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth());
    return dialog;
}

QStringList ask_files_to_open(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter)
{
    const auto dialog = make_file_dialog(parent, caption, folder, filter, QFileDialog::AcceptOpen);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
}

QString ask_file_to_save(QWidget *parent, const QString &caption, const QString &path,
                         const QString &filter)
{
    const auto dialog = make_file_dialog(parent, caption, path, filter, QFileDialog::AcceptSave);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

} // namespace piyo
