#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "desktop/sim_plot.h"
#include "engine/log.h"

namespace desktop {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 620;
constexpr double kLeft = 70.0;
constexpr double kRight = 190.0;  // room for the legend
constexpr double kTop = 40.0;
constexpr double kGap = 60.0;
constexpr double kBottom = 50.0;

struct Colour {
    double r, g, b;
};
constexpr std::array<Colour, 8> kColours = {{
    {0.12, 0.47, 0.71}, {0.89, 0.40, 0.05}, {0.17, 0.63, 0.17}, {0.84, 0.15, 0.16},
    {0.58, 0.40, 0.74}, {0.55, 0.34, 0.29}, {0.89, 0.47, 0.76}, {0.50, 0.50, 0.50},
}};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// A round number of about a fifth of the range, for the axis ticks.
double tickStep(double range) {
    const double rough = std::max(range, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (power * factor >= rough) return power * factor;
    }
    return power * 10.0;
}

void text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0.0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * alignX, y);
    cairo_show_text(cr, words.c_str());
}

// One panel: axes, ticks, title and a line per profile of value(runs, day).
void panel(cairo_t* cr, double top, double height, const std::string& title, double most,
           const std::vector<ProfileRuns>& all, int days, const std::function<double(const ProfileRuns&, int)>& value) {
    const double width = kWidth - kLeft - kRight;
    const auto xOf = [&](double day) { return kLeft + (days > 1 ? (day - 1.0) / (days - 1.0) : 0.5) * width; };
    const auto yOf = [&](double v) { return top + height - v / most * height; };

    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, kLeft, top - 12.0, title, 15.0);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, kLeft, top, width, height);
    cairo_stroke(cr);

    const double yStep = tickStep(most);
    for (double v = 0.0; v <= most + 1e-9; v += yStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, yOf(v));
        cairo_line_to(cr, kLeft + width, yOf(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, kLeft - 8.0, yOf(v) + 4.0, engine::formatText("%.0f", v), 11.0, 1.0);
    }
    // Day 1, then the round days: 1, 20, 40, ... reads better than 1, 21, 41.
    const double xStep = std::max(1.0, tickStep(days - 1.0));
    for (double day = 1.0; day <= days + 1e-9; day = (std::floor(day / xStep) + 1.0) * xStep) {
        if (day > 1.0 && day - 1.0 < xStep / 2.0) continue;
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, xOf(day), top + height);
        cairo_line_to(cr, xOf(day), top + height + 4.0);
        cairo_stroke(cr);
        text(cr, xOf(day), top + height + 16.0, engine::formatText("%.0f", day), 11.0, 0.5);
    }

    cairo_set_line_width(cr, 2.0);
    for (std::size_t p = 0; p < all.size(); ++p) {
        const Colour colour = kColours[p % kColours.size()];
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        for (int day = 0; day < days; ++day) {
            const double x = xOf(day + 1.0);
            const double y = yOf(value(all[p], day));
            if (day == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        if (days == 1) cairo_rel_line_to(cr, 1.0, 0.0);
        cairo_stroke(cr);
    }
}

// The picture, its surface and context gone before the fonts are let go.
bool drawPlot(const std::vector<ProfileRuns>& all, int days, const std::filesystem::path& file, std::string& error) {
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    double mostCoins = 10.0;
    for (const ProfileRuns& runs : all) {
        for (int day = 0; day < days; ++day) mostCoins = std::max(mostCoins, SimReport::meanCoins(runs, day));
    }
    const double step = tickStep(mostCoins);
    mostCoins = std::ceil(mostCoins / step) * step;

    const double height = (kHeight - kTop - kGap - kBottom) / 2.0;
    panel(cr, kTop, height, "kinds in the picture book (of 61), mean over seeds", 61.0, all, days,
          SimReport::meanKindsFound);
    panel(cr, kTop + height + kGap, height, "coins at the end of the day, mean over seeds", mostCoins, all, days,
          SimReport::meanCoins);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, kLeft + (kWidth - kLeft - kRight) / 2.0, kHeight - 12.0, "day", 12.0, 0.5);

    for (std::size_t p = 0; p < all.size(); ++p) {
        const Colour colour = kColours[p % kColours.size()];
        const double y = kTop + 20.0 + 22.0 * static_cast<double>(p);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_set_line_width(cr, 3.0);
        cairo_move_to(cr, kWidth - kRight + 15.0, y - 4.0);
        cairo_line_to(cr, kWidth - kRight + 40.0, y - 4.0);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, kWidth - kRight + 46.0, y, all[p].profile.name, 12.0);
    }

    cairo_surface_flush(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writeSimPlot(const std::vector<ProfileRuns>& all, int days, const std::filesystem::path& file,
                  std::string& error) {
    const bool written = drawPlot(all, days, file, error);
    // The fonts cairo found through fontconfig stay cached for the life of the process; nothing
    // else in the player uses either, so they are let go once the picture is written.
    cairo_debug_reset_static_data();
    FcFini();
    return written;
}

bool canDrawSimPlots() { return true; }

}  // namespace desktop
