// SPDX-License-Identifier: GPL-3.0-or-later
#include "large_pictures.h"

#include "picture_cells.h"
#include "picture_set.h"
#include "regular_file.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace piyo
{

// Lives on the pictures' thread; every member runs there.
class LargePicturesWorker : public QObject
{
    Q_OBJECT
public:
    LargePicturesWorker(QString sheetPath, QString lockFile, int side)
        : m_sheet_path(std::move(sheetPath)), m_lock_file(std::move(lockFile)), m_side(side)
    {
    }

    void fetch(int column, int row)
    {
        if (!m_opened)
            open();
        QImage picture;
        if (m_cells) {
            const QImage full = m_cells->cell(column, row);
            if (!full.isNull())
                picture = full.scaled(m_side, m_side, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
            else
                m_cells.reset(); // a cell that does not read: the file is as good as none
        }
        if (picture.isNull()) {
            if (!m_sheet_read)
                read_whole_sheet();
            picture = m_from_sheet[column * kSetRows + row];
        }
        emit fetched(column * kSetRows + row, picture);
    }

signals:
    void fetched(int record, const QImage &picture);

private:
    void open()
    {
        m_opened = true;
        m_cells = PictureCells::of_sheet(m_sheet_path);
    }

    // The whole sheet, once, cut into pictures of the size the quiz shows: 48 of those instead
    // of 30 MB of 3200 x 2400. Each is scaled on its own, so that no neighbour blends into its
    // edge.
    void read_whole_sheet()
    {
        m_sheet_read = true;
        QFile file(m_sheet_path);
        if (open_regular_file(file, kMaxPictureFileBytes) != RegularFile::Ok)
            return;
        const QByteArray bytes = file.readAll();
        const QImage large = decode_large_sheet(bytes);
        if (large.isNull())
            return;
        const int cell = kCellSize * kLargeTimes;
        for (int k = 0; k < kSetWords; ++k)
            m_from_sheet[k] = large.copy(k / kSetRows * cell, k % kSetRows * cell, cell, cell)
                                  .scaled(m_side, m_side, Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
        // Its cells file, so that no quiz decodes this sheet again: after the picture asked
        // for now is on its way, from the very bytes decoded.
        QMetaObject::invokeMethod(
            this,
            [this, large, stamp = sheet_stamp(bytes)] {
                save_picture_cells(m_sheet_path, large, stamp, m_lock_file);
            },
            Qt::QueuedConnection);
    }

    QString m_sheet_path;
    QString m_lock_file;
    int m_side = 0;
    bool m_opened = false;
    std::optional<PictureCells> m_cells;
    bool m_sheet_read = false;
    QImage m_from_sheet[kSetWords];
};

LargePictures::LargePictures(const QString &largeSheetPath, const QString &lockFile, int side,
                             QObject *parent)
    : QObject(parent)
{
    m_worker = new LargePicturesWorker(largeSheetPath, lockFile, std::max(1, side));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &LargePicturesWorker::fetched, this,
            [this](int record, const QImage &picture) {
                // A picture that cannot be had leaves the small one on screen.
                if (picture.isNull())
                    return;
                m_pictures.insert(record, picture);
                emit ready({record / kSetRows, record % kSetRows});
            });
    m_thread.setObjectName(QStringLiteral("pictures"));
    m_thread.start();
}

LargePictures::~LargePictures()
{
    m_thread.quit();
    m_thread.wait();
}

QImage LargePictures::picture(PictureCell cell)
{
    const int record = cell.column * kSetRows + cell.row;
    if (const auto it = m_pictures.constFind(record); it != m_pictures.constEnd())
        return *it;
    if (!m_asked.contains(record)) {
        m_asked.insert(record);
        QMetaObject::invokeMethod(
            m_worker, [w = m_worker, cell] { w->fetch(cell.column, cell.row); },
            Qt::QueuedConnection);
    }
    return {};
}

} // namespace piyo

#include "large_pictures.moc"
