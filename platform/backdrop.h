// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

namespace piyo
{

class VectorPicture;

// A client area with a back colour and a vector picture drawn at its natural size from the
// top-left corner, never stretched to the window. Where the build drew the picture already
// (":/images/x.png" beside ":/images/x.svg") and the screen has 96 pixels to the inch, that
// drawing is shown; else the picture is drawn to the screen's resolution.
class Backdrop : public QWidget
{
public:
    Backdrop(const QString &svgPath, const QColor &back, QWidget *parent = nullptr);
    ~Backdrop() override;
    // The picture's size on this screen: its size in inches at the screen's resolution.
    QSize picture_size() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawn_at_build() const;
    const VectorPicture &picture() const;

    QString m_svg_path;
    QImage m_drawn;
    mutable std::unique_ptr<VectorPicture> m_picture;
    QColor m_back;
};

} // namespace piyo
