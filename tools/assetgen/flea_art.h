#pragma once

#include "canvas.h"
#include "language.h"

// The water fleas: 61 kinds, each a cute daphnia with its body colour and the costume its name
// promises. Every routine draws into a 120 x 120 box at the context's current transform.
namespace assetgen {

enum class Expression { Calm, Surprised, Dead, Asleep };

inline constexpr double kFleaBox = 120.0;
inline constexpr double kPortraitBox = 160.0;

// The swimming picture (Calm) or the capture picture (Surprised) of one kind. The language is
// that of the words a costume carries (see kindWearsWords).
void paintFlea(cairo_t* cr, int kind, Expression expression, Language language = Language::Japanese);

// The picture-book portrait: the flea in a round-cornered frame, 160 x 160.
void paintFleaPortrait(cairo_t* cr, int kind, Language language = Language::Japanese);

// True for a kind whose costume carries a word to be read (the obligation chocolate's tag), so
// that its pictures have English copies. The daruma's 福 stays: it is the doll's own mark.
bool kindWearsWords(int kind);

// The placeholder of a kind not yet found, 160 x 160.
void paintUnknownPortrait(cairo_t* cr);

// The dead water flea, the same for every kind, 120 x 120.
void paintDeadFlea(cairo_t* cr);

// The same pictures placed anywhere: centred on a point and scaled, for the scenes and popups.
void paintFleaAt(cairo_t* cr, int kind, Point centre, double scale,
                 Expression expression = Expression::Calm);
void paintPortraitAt(cairo_t* cr, int kind, Point centre, double scale, Language language = Language::Japanese);

// A plain water flea of any colour (the golden statue, silhouettes in pictures).
void paintPlainFleaAt(cairo_t* cr, Colour body, Point centre, double scale);

}  // namespace assetgen
