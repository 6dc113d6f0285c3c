/*
 * Lays out words with pango and paints them on a cairo context as glyph outlines that are stroked
 * and filled. A drawing call makes a layout, measures it, and has paintLayout paint it from a top
 * left corner worked out from the centre; the fitted and wrapped forms first try smaller sizes
 * until the words fit. registerGameFont has to run before any drawing, since pango may otherwise
 * pick another face without an error. The font map belongs to the calling thread, so each thread
 * releases its own, and releaseAllFonts comes last.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/asset_list.h"

namespace assetgen {

namespace {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

FontDescriptionPtr gameFont(double size) {
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), kGameFontFamily);
    pango_font_description_set_weight(description.get(), PANGO_WEIGHT_BOLD);
    // An absolute size is in device units, not points, so the screen's resolution plays no part.
    // Pango counts 1024 units to the pixel: size 20 is passed as 20480.
    pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
    return description;
}

LayoutPtr makeLayout(cairo_t* cr, std::string_view text, const TextStyle& style) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    cairo_font_options_destroy(options);
    // The options were set on the context after the layout was made from it, so the layout has to
    // be told to drop what it worked out before.
    pango_layout_context_changed(layout.get());

    pango_layout_set_font_description(layout.get(), gameFont(style.size).get());
    pango_layout_set_line_spacing(layout.get(), static_cast<float>(style.lineSpacing));
    switch (style.align) {
        case Align::Left:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
            break;
        case Align::Centre:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
            break;
        case Align::Right:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
            break;
    }
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

Point layoutSize(PangoLayout* layout) {
    PangoRectangle ink;
    PangoRectangle logical;
    // The logical size is used, not the ink: it follows the font's line height, so words with and
    // without descenders are centred on the same line.
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    return {static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

void paintLayout(cairo_t* cr, PangoLayout* layout, Point topLeft, const TextStyle& style) {
    if (style.shadow.a > 0.0) {
        SavedState state(cr);
        cairo_move_to(cr, topLeft.x + style.shadowOffset.x, topLeft.y + style.shadowOffset.y);
        pango_cairo_layout_path(cr, layout);
        if (style.outlineWidth > 0.0) {
            fillStroke(cr, style.shadow, style.shadow, style.outlineWidth * 2.0);
        } else {
            fill(cr, style.shadow);
        }
    }
    if (style.outlineWidth > 0.0 && style.outline.a > 0.0) {
        SavedState state(cr);
        cairo_move_to(cr, topLeft.x, topLeft.y);
        pango_cairo_layout_path(cr, layout);
        // A stroke lies half inside the letter, where the fill below covers it, so the width is
        // doubled: an outline of 3 is stroked 6 wide and shows 3.
        stroke(cr, style.outline, style.outlineWidth * 2.0);
    }
    SavedState state(cr);
    cairo_move_to(cr, topLeft.x, topLeft.y);
    pango_cairo_layout_path(cr, layout);
    fill(cr, style.colour);
}

}  // namespace

void registerGameFont() {
    if (!std::filesystem::exists(kMplusBoldFile)) {
        throw std::runtime_error(std::string("the game font ") + kMplusBoldFile +
                                 " is missing; install the Debian package fonts-mplus");
    }
    const auto* file = reinterpret_cast<const FcChar8*>(kMplusBoldFile);
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), file)) {
        throw std::runtime_error(std::string("fontconfig cannot read ") + kMplusBoldFile);
    }

    // Make sure pango really draws with M+ and does not silently fall back to another face.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fontMap);
    PangoFont* font = pango_font_map_load_font(fontMap, context, gameFont(20.0).get());
    std::string family;
    // A null font leaves the family empty, so it fails the comparison below and throws like a
    // wrong face does.
    if (font != nullptr) {
        FontDescriptionPtr found(pango_font_describe(font));
        const char* name = pango_font_description_get_family(found.get());
        family = name != nullptr ? name : "";
        g_object_unref(font);
    }
    g_object_unref(context);
    if (family != kGameFontFamily) {
        throw std::runtime_error(std::string("pango resolves the game font \"") + kGameFontFamily +
                                 "\" to \"" + family + "\"; install the Debian package fonts-mplus");
    }
}

void releaseThreadFonts() {
    pango_cairo_font_map_set_default(nullptr);
}

// The order matters: the font map holds cairo fonts and fontconfig data, so it goes before cairo's
// caches, and fontconfig is shut down last.
void releaseAllFonts() {
    releaseThreadFonts();
    cairo_debug_reset_static_data();
    FcFini();
}

void drawText(cairo_t* cr, std::string_view text, Point centre, const TextStyle& style) {
    const LayoutPtr layout = makeLayout(cr, text, style);
    const Point size = layoutSize(layout.get());
    paintLayout(cr, layout.get(), {centre.x - size.x / 2.0, centre.y - size.y / 2.0}, style);
}

// Takes the style by value, as it changes it. The size drops by 1 a step and the loop ends at
// about 8 even if the text is still too wide; nothing is thrown.
void drawTextFitted(cairo_t* cr, std::string_view text, Point centre, double maxWidth, TextStyle style) {
    while (style.size > 8.0 && measureText(cr, text, style).x > maxWidth) {
        style.size -= 1.0;
        style.outlineWidth *= 0.97;
    }
    drawText(cr, text, centre, style);
}

void drawTextWrapped(cairo_t* cr, std::string_view text, Point centre, Point box, TextStyle style) {
    constexpr double kStep = 0.94;
    constexpr double kSmallestSize = 12.0;
    for (;;) {
        const LayoutPtr layout = makeLayout(cr, text, style);
        const double margin = 2.0 * style.outlineWidth;
        // Kept at 1 or more, because pango takes a width of -1 to mean no wrapping at all.
        const double width = std::max(1.0, box.x - margin);
        pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
        // A word longer than the line is not broken: it sticks out, and the text shrinks.
        const bool fits = logical.x >= 0 && logical.x + logical.width <= width && logical.height + margin <= box.y;
        if (fits) {
            // Starts from the left edge of the wrapping width, not of the text, because pango has
            // already aligned the lines within that width.
            paintLayout(cr, layout.get(), {centre.x - width / 2.0, centre.y - logical.height / 2.0}, style);
            return;
        }
        // Smaller would not be read on a phone: the words must be shortened.
        if (style.size * kStep < kSmallestSize) {
            throw std::runtime_error("the words \"" + std::string(text) + "\" do not fit their box");
        }
        // The outline shrinks in step with the letters, so the next pass has a smaller margin too.
        // Size 28 goes to 26.32, then to about 24.7.
        style.size *= kStep;
        style.outlineWidth *= kStep;
    }
}

Point measureText(cairo_t* cr, std::string_view text, const TextStyle& style) {
    const LayoutPtr layout = makeLayout(cr, text, style);
    return layoutSize(layout.get());
}

}  // namespace assetgen
