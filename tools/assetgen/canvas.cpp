/*
 * Draws shapes with cairo and saves them as PNG pictures. A Canvas owns the surface and its
 * context. The shape functions, from roundedRect to polygon, only add an outline to the context's
 * path, and fill, stroke and their variants paint that path and clear it, so outlines must come
 * before the paint call that is to use them. The functions from line onwards do both steps and
 * would also paint an outline still waiting in the path. Dice supplies random numbers that repeat
 * for the same seed text.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// Blends each channel, alpha included, in a straight line: 0.2 to 0.6 at t = 0.25 gives 0.3. t is
// not clamped, so values outside 0 to 1 run past the two colours.
Colour mix(Colour from, Colour to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Colour lighten(Colour c, double t) {
    // White is given the colour's own alpha, so the blend changes the brightness and leaves the
    // opacity alone.
    return mix(c, {1.0, 1.0, 1.0, c.a}, t);
}

Colour darken(Colour c, double t) {
    // Blending towards black scales the channels by 1 - t: 0.5 darkened by 0.3 becomes 0.35.
    return mix(c, {0.0, 0.0, 0.0, c.a}, t);
}

Colour withAlpha(Colour c, double alpha) {
    c.a = alpha;
    return c;
}

// cr_ is made from surface_, and members are initialised in the order the class declares them, so
// surface_ has to be declared first.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    // The context holds its own reference to the surface, so the pixels are freed only after both
    // calls.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {

// Only plain C data lives in this frame, so libpng's longjmp on an error skips nothing.
bool encodeRgbaPng(std::FILE* out, png_uint_32 width, png_uint_32 height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in any libpng call below jumps back here with a non-zero value, and both structs
    // are then released. The two create calls above report failure by returning null instead.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    // Eight bits in four channels means four bytes per pixel, which must match the rows that
    // straightRgba lays out.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Cairo keeps colours premultiplied by alpha; PNG wants them straight.
std::vector<unsigned char> straightRgba(cairo_surface_t* surface, int width, int height) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo may pad its rows, so the next row is found by the stride in bytes and not by width *
    // 4.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // Cairo stores ARGB32 as one native 32-bit number with alpha on top, so shifts find
            // the channels on either byte order.
            const std::uint32_t pixel = row[x];
            const unsigned a = pixel >> 24;
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const unsigned channels[3] = {(pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff};
            for (int c = 0; c < 3; ++c) {
                // Dividing by alpha undoes the premultiplication, and a / 2 rounds to the nearest:
                // channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. A clear pixel has no
                // colour to recover and would divide by zero, so it becomes 0. The limit of 255
                // keeps a channel larger than its alpha from wrapping round in the byte.
                out[c] = a == 0
                             ? 0
                             : static_cast<unsigned char>(std::min(255u, (channels[c] * 255 + a / 2) / a));
            }
            out[3] = static_cast<unsigned char>(a);
        }
    }
    return rgba;
}

}  // namespace

void Canvas::writePng(const std::filesystem::path& file) const {
    // Written with libpng so that every picture is 8-bit RGBA, even a fully opaque one (cairo's
    // own writer would drop the alpha channel of those).
    std::filesystem::create_directories(file.parent_path());
    // Cairo may still hold drawing back; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface_);
    std::vector<unsigned char> rgba = straightRgba(surface_, width_, height_);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        // Rows point into rgba, which therefore must not be resized or destroyed before the
        // encoding is done.
        rows[static_cast<std::size_t>(y)] = &rgba[static_cast<std::size_t>(y) * width_ * 4];
    }
    // Opened only after the buffers are ready, so no exception can pass between here and fclose
    // and leave the file open.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + file.string());
    }
    const bool encoded = encodeRgbaPng(out, static_cast<png_uint_32>(width_),
                                       static_cast<png_uint_32>(height_), rows.data());
    // Closed even when the encoding failed. The result matters too, since buffered bytes may reach
    // the disk only now and a full disk can show up here.
    const bool closed = std::fclose(out) == 0;
    if (!encoded || !closed) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

Dice::Dice(std::string_view seedText) {
    // FNV-1a, so that every picture draws the same numbers on every run and in any thread.
    std::uint32_t hash = 2166136261u;
    for (const char c : seedText) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // same text would give another seed there. The product wraps at 32 bits, as the hash
        // needs.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    engine_.seed(hash);
}

double Dice::real(double low, double high) {
    // Built by hand from the raw 32-bit draw so the numbers do not depend on the library's
    // distributions.
    return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
}

int Dice::integer(int low, int high) {
    // Both ends can come up: integer(1, 6) takes the draw modulo 6, which is 0 to 5, and adds 1.
    // high must not be below low; at low - 1 the divisor would be zero.
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius over half the shorter side would make the corners overlap: a 100 x 40 box asked for
    // 30 gets 20 and ends in half circles.
    const double r = std::min(radius, std::min(w, h) / 2.0);
    cairo_new_sub_path(cr);
    // Angles run clockwise because y grows downwards, so the corners follow from top right round
    // to top left. Cairo joins each arc to the one before with a straight line, which makes the
    // sides.
    cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, std::numbers::pi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2.0, std::numbers::pi);
    cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
}

// Draws a unit circle under a scale. Cairo stores path points already transformed, so the ellipse
// keeps its form once state ends, and a later stroke is not stretched with it. Neither radius may
// be zero, because cairo rejects a scale that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    SavedState state(cr);
    cairo_new_sub_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path the arc would be joined by a line to the end of whatever was drawn
    // before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDegrees) {
    cairo_new_sub_path(cr);
    // Angle 0 points right, so taking off 90 degrees puts the first tip straight up when there is
    // no rotation.
    const double start = (rotationDegrees - 90.0) * std::numbers::pi / 180.0;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate: 5 points make 10 corners, 36 degrees apart, with the even
        // ones on the outer radius.
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = start + i * std::numbers::pi / points;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2.0;
    cairo_new_sub_path(cr);
    // Starts at the lower tip, goes up the left side to the dent at the top and comes down the
    // right. The two curves mirror each other, so a change to one needs the same change in the
    // other.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 1.1, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.1, cy - s * 1.0, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void drop(cairo_t* cr, double cx, double cy, double size) {
    const double r = size * 0.32;
    // Centre of the round part, placed so that the drop ends exactly size / 2 below cy: size 100
    // gives r = 32, a centre 18 below cy and a lowest point at 50.
    const double bottom = cy + size / 2.0 - r;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - size / 2.0);
    cairo_curve_to(cr, cx + r * 0.4, bottom - r * 1.2, cx + r, bottom - r * 0.6, cx + r, bottom);
    cairo_arc(cr, cx, bottom, r, 0.0, std::numbers::pi);
    cairo_curve_to(cr, cx - r, bottom - r * 0.6, cx - r * 0.4, bottom - r * 1.2, cx, cy - size / 2.0);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (const Point& p : points) {
        if (first) {
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    // Joins the last point to the first, so callers need not repeat it; with an empty list there
    // is no current point and the call does nothing.
    cairo_close_path(cr);
}

namespace {

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

}  // namespace

void fill(cairo_t* cr, Colour colour) {
    setColour(cr, colour);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Colour colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, Colour fillColour, Colour lineColour, double width) {
    setColour(cr, fillColour);
    // A plain fill would clear the path and leave the stroke nothing to draw. The line comes
    // second, so its inner half covers the edge of the fill.
    cairo_fill_preserve(cr);
    stroke(cr, lineColour, width);
}

void fillVertical(cairo_t* cr, double top, double bottom, Colour topColour, Colour bottomColour) {
    // top and bottom are coordinates on the canvas, not parts of the shape; whatever lies beyond
    // them gets the nearer end colour.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, top, 0.0, bottom);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, topColour.r, topColour.g, topColour.b, topColour.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottomColour.r, bottomColour.g, bottomColour.b,
                                      bottomColour.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // The context took its own reference in cairo_set_source, so this releases only the one held
    // here.
    cairo_pattern_destroy(pattern);
}

void fillRadial(cairo_t* cr, double cx, double cy, double radius, Colour inner, Colour outer) {
    // The first circle has radius 0, so inner sits right at the centre and the colour reaches
    // outer at radius, then stays the same beyond it.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void line(cairo_t* cr, Point from, Point to, Colour colour, double width) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    stroke(cr, colour, width);
}

void curve(cairo_t* cr, Point from, Point control1, Point control2, Point to, Colour colour, double width) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_curve_to(cr, control1.x, control1.y, control2.x, control2.y, to.x, to.y);
    stroke(cr, colour, width);
}

void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    SavedState state(cr);
    cairo_translate(cr, cx, cy);
    // Flattens a circle of radius rx to the height ry: 40 and 10 give a factor of 0.25. The fill
    // happens under the same scale, so the fade is flattened with the outline. rx must not be
    // zero.
    cairo_scale(cr, 1.0, ry / rx);
    circle(cr, 0.0, 0.0, rx);
    fillRadial(cr, 0.0, 0.0, rx, {0.0, 0.0, 0.0, alpha}, {0.0, 0.0, 0.0, 0.0});
}

void sparkle(cairo_t* cr, double cx, double cy, double size, Colour colour) {
    const double s = size / 2.0;
    const double w = s * 0.22;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s);
    // Both control points are the same point near the centre, which pulls the side inwards between
    // two tips. At size 100 the tips are 50 from the centre and the control points 11 off it each
    // way.
    cairo_curve_to(cr, cx + w, cy - w, cx + w, cy - w, cx + s, cy);
    cairo_curve_to(cr, cx + w, cy + w, cx + w, cy + w, cx, cy + s);
    cairo_curve_to(cr, cx - w, cy + w, cx - w, cy + w, cx - s, cy);
    cairo_curve_to(cr, cx - w, cy - w, cx - w, cy - w, cx, cy - s);
    cairo_close_path(cr);
    fill(cr, colour);
}

void bubble(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r);
    // The rim never gets thinner than 1: r = 5 would give 0.8 and is raised, while r = 10 gives
    // 1.6.
    fillStroke(cr, rgb(0xffffff, 0.18), rgb(0xffffff, 0.75), std::max(1.0, r * 0.16));
    ellipse(cr, cx - r * 0.35, cy - r * 0.38, r * 0.28, r * 0.18);
    fill(cr, rgb(0xffffff, 0.85));
}

void blossom(cairo_t* cr, double cx, double cy, double size, Colour petal, bool notched) {
    const double s = size / 2.0;
    for (int i = 0; i < 5; ++i) {
        SavedState state(cr);
        cairo_translate(cr, cx, cy);
        // Each petal is drawn pointing right and turned into place, the first straight up and the
        // others 72 degrees apart. The shift must come before the turn, so that the petals turn
        // about the flower's centre.
        cairo_rotate(cr, (i * 72.0 - 90.0) * std::numbers::pi / 180.0);
        if (notched) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.0, 0.0);
            cairo_curve_to(cr, s * 0.4, -s * 0.45, s * 0.9, -s * 0.4, s, -s * 0.15);
            // The petal's two corners reach s, and this point between them stays at 0.82 of it,
            // which cuts the notch.
            cairo_line_to(cr, s * 0.82, 0.0);
            cairo_line_to(cr, s, s * 0.15);
            cairo_curve_to(cr, s * 0.9, s * 0.4, s * 0.4, s * 0.45, 0.0, 0.0);
            cairo_close_path(cr);
        } else {
            // Centre 0.55 and radius 0.45 make the round petal end exactly at s and start just off
            // the middle.
            circle(cr, s * 0.55, 0.0, s * 0.45);
        }
        fillStroke(cr, petal, darken(petal, 0.3), std::max(0.8, size * 0.05));
    }
    // Drawn last, so it covers the inner ends of the petals and their outlines.
    circle(cr, cx, cy, s * 0.22);
    fill(cr, notched ? rgb(0xe0557f) : rgb(0xf7d23a));
}

}  // namespace assetgen
