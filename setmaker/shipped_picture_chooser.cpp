// SPDX-License-Identifier: GPL-3.0-or-later
#include "shipped_picture_chooser.h"

#include "grown_up_window.h"
#include "own_sets.h"
#include "set_draft.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace piyo
{

namespace
{
// The four shipped sets, in the order their pictures appear in the chooser; each name is also what
// the caller gets back as the set of a chosen picture.
const QStringList kShippedSets = {QStringLiteral("doubutu"), QStringLiteral("tabemono"),
                                  QStringLiteral("sonota1"), QStringLiteral("sonota2")};
} // namespace

QList<std::pair<QString, int>> choose_shipped_pictures(QWidget *parent, const QString &folder)
{
    QDialog chooser(parent);
    chooser.setWindowTitle(QStringLiteral("ゲームの絵からえらぶ"));
    // The dialog's size follows the screen, so the icon side below is scaled by grown_up_pixels in
    // the same way.
    grow_with_screen(&chooser, chooser.font(), {760, 560});
    const int side = grown_up_pixels(64);
    auto *list = new QListWidget(&chooser);
    list->setObjectName(QStringLiteral("lstgame"));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(side, side));
    list->setResizeMode(QListView::Adjust);
    // Extended selection lets Ctrl and Shift clicks pick several pictures in one go.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QString &name : kShippedSets) {
        const PictureSetLoad load = load_picture_set(folder, own_set_files(name));
        // A set that does not load is skipped without a word, so the list can hold fewer than four
        // sets' pictures.
        if (!load.set)
            continue;
        for (int k = 0; k < kSetWords; ++k) {
            // Record k is read from the word table at outer index k / kSetRows and inner index k %
            // kSetRows; the same k is kept on the item so the caller can fetch that picture again.
            const QString word = load.set->words.hiragana_words[k / kSetRows][k % kSetRows];
            auto *item = new QListWidgetItem(
                QIcon(QPixmap::fromImage(
                    cell_picture(*load.set, k)
                        .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))),
                word, list);
            // The set name and the record number ride on the item; they are read back only after
            // the dialog is accepted.
            item->setData(Qt::UserRole, name);
            item->setData(Qt::UserRole + 1, k);
        }
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    auto *layout = new QVBoxLayout(&chooser);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &chooser, &QDialog::accept);
    // Cancel or closing the dialog gives an empty list.
    if (chooser.exec() != QDialog::Accepted)
        return {};
    // In the order shown, whatever order they were clicked in.
    QList<std::pair<QString, int>> chosen;
    // Walking the items by index gives the list's order, not the order in which they were
    // selected.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            chosen.append({list->item(i)->data(Qt::UserRole).toString(),
                           list->item(i)->data(Qt::UserRole + 1).toInt()});
    return chosen;
}

} // namespace piyo
