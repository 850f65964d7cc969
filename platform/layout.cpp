// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

#include "shared_state.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace piyo
{

float layout_scale_for(int clientHeight)
{
    // Pixels per unit are the client height over 556: a client area 834 pixels high gives 1.5, and
    // one 556 high gives 1.
    return static_cast<float>(clientHeight) / static_cast<float>(kDesignClientHeight);
}

double grown_up_scale(const QSize &screen)
{
    // The smaller of the two ratios is used, so the design fits both ways, and it never goes below
    // 1. On 1920 × 1080 the height gives 1.406 and the width 1.875, so the scale is 1.406; an 800
    // × 600 screen stays at 1.
    return std::max(1.0, std::min(double(screen.height()) / kGrownUpDesignScreen.height(),
                                  double(screen.width()) / kGrownUpDesignScreen.width()));
}

int grown_up_length(int design, const QSize &screen)
{
    return int(std::lround(design * grown_up_scale(screen)));
}

QSize grown_up_size(const QSize &design, const QSize &screen)
{
    const double scale = grown_up_scale(screen);
    return {std::min(int(std::lround(design.width() * scale)), screen.width() * 94 / 100),
            std::min(int(std::lround(design.height() * scale)), screen.height() * 94 / 100)};
}

qint16 scale_units(float scale, int n)
{
    const float product = scale * static_cast<float>(n);
    // nearbyint follows the default rounding mode, which takes halves to the even neighbour.
    const float rounded = std::nearbyint(product);
    constexpr float lo = std::numeric_limits<qint16>::min();
    constexpr float hi = std::numeric_limits<qint16>::max();
    // The value is clamped before the cast, since a float beyond qint16's range does not convert
    // to it. For example, 1.5 × 3 is 4.5, which rounds to 4.
    return static_cast<qint16>(std::clamp(rounded, lo, hi));
}

qint16 scale_units(int n)
{
    return scale_units(shared_state().layout_scale, n);
}

void place_control(QWidget *control, int width, int height, int left, int top)
{
    control->resize(width, height);
    control->move(left, top);
}

} // namespace piyo
