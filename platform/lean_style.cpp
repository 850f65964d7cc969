// SPDX-License-Identifier: GPL-3.0-or-later
#include "lean_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <functional>

namespace piyo
{

namespace
{
// An icon whose pictures are made the first time one is asked for.
class LateIconEngine final : public QIconEngine
{
public:
    explicit LateIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new LateIconEngine(m_make); }
    QString key() const override { return QStringLiteral("piyo-late"); }
    // Asked as soon as the icon is set: answering would read it. The style has every one.
    bool isNull() override { return false; }

private:
    QIcon &real()
    {
        if (!m_made) {
            m_icon = m_make();
            m_made = true;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
    bool m_made = false;
};

class LeanStyle final : public QProxyStyle
{
public:
    // The option and widget may be gone by the time the icon is read; the style's icons do not
    // depend on them.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *, const QWidget *) const override
    {
        return QIcon(new LateIconEngine(
            [this, icon] { return QProxyStyle::standardIcon(icon, nullptr, nullptr); }));
    }
};
} // namespace

void install_lean_style()
{
    QApplication::setStyle(new LeanStyle);
}

} // namespace piyo
