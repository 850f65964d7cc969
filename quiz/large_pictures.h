// SPDX-License-Identifier: GPL-3.0-or-later
// The crisp pictures of a quiz, decoded on a thread of their own: a question shows the small
// sheet's picture at once, and the large one takes its place when it is ready. A picture is
// read from the set's cells file, one cell at a time; only a set without a fitting cells file
// (or with one whose cells do not read) has its whole large sheet decoded, once, and kept at
// the size the quiz shows it; its cells file is then written beside the sheet, so that this
// happens once ever.
#pragma once

#include "quiz_rules.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThread>

namespace piyo
{

class LargePicturesWorker;

class LargePictures : public QObject
{
    Q_OBJECT
public:
    // `side`: the size in pixels at which the quiz shows a picture; `lockFile`: the lock of the
    // sheet's folder, under which a cells file is written there.
    LargePictures(const QString &largeSheetPath, const QString &lockFile, int side,
                  QObject *parent = nullptr);
    ~LargePictures() override;

    // The crisp picture of `cell` at `side` pixels when it is ready; else a null image, and
    // the picture is asked for: ready(cell) follows once it can be had.
    QImage picture(PictureCell cell);

signals:
    void ready(PictureCell cell);

private:
    QThread m_thread;
    LargePicturesWorker *m_worker = nullptr;
    QHash<int, QImage> m_pictures;
    QSet<int> m_asked;
};

} // namespace piyo
