// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

namespace piyo
{

// A vector picture drawn at any size. Where the build has Qt SVG, the SVG file itself is
// rendered; where it has not (a Windows build whose Qt lacks the module), the drawing the
// build made of it at 96 pixels to the inch (x.png beside x.svg) is scaled instead.
// CMakeLists.txt picks the form.
class VectorPicture
{
public:
    explicit VectorPicture(const QString &svgPath);
    ~VectorPicture();
    VectorPicture(const VectorPicture &) = delete;
    VectorPicture &operator=(const VectorPicture &) = delete;

    bool isValid() const;
    // In pixels at 96 to the inch.
    QSizeF natural_size() const;
    void render(QPainter *painter, const QRectF &bounds) const;

    // Where the build's drawing of an SVG file lies.
    static QString drawing_path(const QString &svgPath);

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};

} // namespace piyo
