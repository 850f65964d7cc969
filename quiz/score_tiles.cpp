// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_tiles.h"

#include "drawing.h"
#include "layout.h"

#include <QLabel>
#include <cmath>

namespace piyo
{

// Only tile 0 is created here; lay_out creates tiles 1 to kTiles-1, so set_tile_font and light
// must not run before lay_out, because until then those slots of lblten still hold null.
ScoreTiles::ScoreTiles(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picten"));
    lblten[0] = new QLabel(this);
}

void ScoreTiles::lay_out(float scale)
{
    // Tile 0 is placed first because every later tile copies its scaled size instead of computing
    // its own.
    place_control(lblten[0], scale_units(scale, 80), scale_units(scale, 25), scale_units(scale, 0),
                  scale_units(scale, tile_top_units(0)));
    for (int i = 0; i < kTiles; ++i) {
        if (i > 0) {
            lblten[i] = new QLabel(this);
            // The same width and height as tile 0, so all tiles match whatever rounding
            // place_control applied.
            lblten[i]->resize(lblten[0]->size());
            // The toolkit puts a control placed at a fraction of a pixel on the nearest one.
            lblten[i]->move(0, static_cast<int>(std::lround(
                                   static_cast<float>(tile_top_units(i)) * scale)));
        }
        QLabel *tile = lblten[i];
        tile->setObjectName(QStringLiteral("lblten(%1)").arg(i));
        tile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        tile->setLineWidth(1);
        tile->setAlignment(Qt::AlignCenter);
        // Each tile gets its own background colour from tile_colour, by its index.
        paint_back(tile, tile_colour(i));
        // Every tile starts hidden; light shows them one at a time, and nothing here hides them
        // again.
        tile->hide();
    }
}

void ScoreTiles::set_tile_font(const QFont &font)
{
    for (int i = 0; i < kTiles; ++i) {
        lblten[i]->setFont(font);
        lblten[i]->setText(tile_caption(i));
    }
}

void ScoreTiles::light(int tile)
{
    // The index is not checked, so the caller must pass a tile from 0 to kTiles-1.
    lblten[static_cast<size_t>(tile)]->show();
}

} // namespace piyo
