#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <random>
#include <string_view>

// Small drawing vocabulary over cairo shared by every picture of the generator. Coordinates are
// cairo's: pixels, origin at the top-left corner, y grows downwards.
namespace assetgen {

inline constexpr double kPi = std::numbers::pi;

inline double radians(double degrees) {
    return degrees * kPi / 180.0;
}

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// 0xRRGGBB with an alpha of 0..1.
constexpr Colour rgb(std::uint32_t hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
}

Colour mix(Colour from, Colour to, double t);
Colour lighten(Colour c, double t);
Colour darken(Colour c, double t);
Colour withAlpha(Colour c, double alpha);

inline constexpr Colour kWhite = rgb(0xffffff);
inline constexpr Colour kInk = rgb(0x3a2a2a);
inline constexpr Colour kClear = {0.0, 0.0, 0.0, 0.0};

// One picture being drawn: an ARGB surface and its context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the picture as a PNG, creating the folders on the way; throws on failure.
    void writePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Saves the context's state for one scope.
class SavedState {
public:
    explicit SavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~SavedState() { cairo_restore(cr_); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* cr_;
};

// A deterministic source of numbers for one picture, seeded from its name.
class Dice {
public:
    explicit Dice(std::string_view seedText);
    double real(double low, double high);
    int integer(int low, int high);

private:
    std::mt19937 engine_;
};

// Paths. Each starts a new sub-path and leaves it for one of the painting calls below.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDegrees = 0.0);
void heart(cairo_t* cr, double cx, double cy, double size);
// A drop with its point upwards; size is its height.
void drop(cairo_t* cr, double cx, double cy, double size);
void polygon(cairo_t* cr, std::initializer_list<Point> points);

// Painting the current path; every call consumes the path.
void fill(cairo_t* cr, Colour colour);
void stroke(cairo_t* cr, Colour colour, double width);
void fillStroke(cairo_t* cr, Colour fillColour, Colour lineColour, double width);
void fillVertical(cairo_t* cr, double top, double bottom, Colour topColour, Colour bottomColour);
void fillRadial(cairo_t* cr, double cx, double cy, double radius, Colour inner, Colour outer);
void line(cairo_t* cr, Point from, Point to, Colour colour, double width);
void curve(cairo_t* cr, Point from, Point control1, Point control2, Point to, Colour colour, double width);

// A soft round shadow under something standing at (cx, cy).
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A little four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double size, Colour colour);
// A five-petal blossom; round petals for plum, notched for cherry.
void blossom(cairo_t* cr, double cx, double cy, double size, Colour petal, bool notched);
// Round bubbles of water with a shine.
void bubble(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen
