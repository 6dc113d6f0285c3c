/*
 * Draws simulation results as one PNG with cairo: two panels over the days, kinds found above and
 * coins on a log scale below, with a line per profile. writeSimPlot calls drawPlot, which calls
 * panel twice, each time with an Axis that maps values to 0..1 and a function that reads a
 * profile's mean for a day. drawPlot then adds the coin limit, its day marks and the legend. A
 * profile's index picks its colour in all of them. Colour, line width and dash stay set on the
 * shared cairo context from one step to the next.
 */
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "common/coins.h"
#include "desktop/sim_plot.h"
#include "engine/log.h"

namespace desktop {
namespace {

// In pixels. The panels are 900 - 70 - 190 = 640 wide and share the height the margins leave, (620
// - 40 - 60 - 50) / 2 = 235 each: one from 40 to 275, the other from 335 to 570.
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
    // The step is the first of 1, 2, 5 or 10 times a power of ten that is not below rough. A range
    // of 61 gives rough 12.2 and power 10, so the step is 20. Raising the range to at least 1
    // keeps log10 away from zero.
    const double rough = std::max(range, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (power * factor >= rough) return power * factor;
    }
    return power * 10.0;
}

// y is the baseline; alignX is the share of the text's width that lies left of x: 0 starts the
// text there, 0.5 centres it, 1 ends it there.
void text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0.0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - extents.width * alignX, y);
    cairo_show_text(cr, words.c_str());
}

// A value axis: where a value stands on it (0 at the bottom, 1 at the top), and its ticks.
struct Axis {
    std::function<double(double)> place;
    std::vector<double> ticks;
};

Axis linearAxis(double most) {
    Axis axis;
    axis.place = [most](double v) { return v / most; };
    const double step = tickStep(most);
    // The small allowance keeps a last tick that rounding pushed just past the end. For 61 the
    // ticks are 0, 20, 40 and 60.
    for (double v = 0.0; v <= most + 1e-9; v += step) axis.ticks.push_back(v);
    return axis;
}

// Coins from 0 to the limit: log10(1 + coins), ticks at the powers of ten.
Axis coinAxis() {
    Axis axis;
    const double top = std::log10(1.0 + Coins::kMaxCoin);
    // Adding 1 puts 0 coins at 0, where a plain logarithm has no value; the limit lands on 1, and
    // a negative value counts as 0.
    axis.place = [top](double v) { return std::log10(1.0 + std::max(v, 0.0)) / top; };
    axis.ticks = {0.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    return axis;
}

std::string tickText(double v) {
    // 1000 becomes "1k", while 1500 is no whole thousand and stays "1500".
    if (v >= 1000.0 && std::fmod(v, 1000.0) == 0.0) return engine::formatText("%.0fk", v / 1000.0);
    return engine::formatText("%.0f", v);
}

// One panel: axes, ticks, title and a line per profile of value(runs, day).
void panel(cairo_t* cr, double top, double height, const std::string& title, const Axis& axis,
           const std::vector<ProfileRuns>& all, int days, const std::function<double(const ProfileRuns&, int)>& value) {
    const double width = kWidth - kLeft - kRight;
    // Day 1 stands on the left edge and the last day on the right; a single day goes in the
    // middle, as days - 1 would divide by zero.
    const auto xOf = [&](double day) { return kLeft + (days > 1 ? (day - 1.0) / (days - 1.0) : 0.5) * width; };
    // Cairo's y grows downward, so a place of 1 is the panel's top edge.
    const auto yOf = [&](double v) { return top + height - axis.place(v) * height; };

    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, kLeft, top - 12.0, title, 15.0);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, kLeft, top, width, height);
    cairo_stroke(cr);

    for (const double v : axis.ticks) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, kLeft, yOf(v));
        cairo_line_to(cr, kLeft + width, yOf(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, kLeft - 8.0, yOf(v) + 4.0, tickText(v), 11.0, 1.0);
    }
    // Day 1, then the round days: 1, 20, 40, ... reads better than 1, 21, 41.
    const double xStep = std::max(1.0, tickStep(days - 1.0));
    // Each next tick is the first multiple of the step past the current day. With 60 days the step
    // is 20, so the ticks are 1, 20, 40 and 60.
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
        // A path that is only a move strokes nothing, so a one-day run gets a line one pixel long.
        if (days == 1) cairo_rel_line_to(cr, 1.0, 0.0);
        cairo_stroke(cr);
    }
}

// The picture, its surface and context gone before the fonts are let go.
bool drawPlot(const std::vector<ProfileRuns>& all, const std::filesystem::path& file, std::string& error) {
    // The first profile's length sets the axis for all, and every profile is read over that many
    // days. An empty list still draws the empty axes.
    const int days = all.empty() ? 1 : all.front().days();
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    // Declared after the surface, so it is destroyed before it.
    const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const double height = (kHeight - kTop - kGap - kBottom) / 2.0;
    const auto kinds = [](const ProfileRuns& runs, int day) { return runs.mean(&DayTotals::kindsFound, day); };
    const auto coins = [](const ProfileRuns& runs, int day) { return runs.mean(&DayTotals::coins, day); };
    panel(cr, kTop, height, "kinds in the picture book (of 61), mean over seeds", linearAxis(61.0), all, days, kinds);
    const double coinTop = kTop + height + kGap;
    panel(cr, coinTop, height, "coins at the end of the day, mean over seeds (log scale)", coinAxis(), all, days, coins);
    // The counter's limit: a player there earns nothing more.
    const double width = kWidth - kLeft - kRight;
    // coinAxis places the limit at 1, which is the top edge of the coin panel.
    const double limitY = coinTop;
    const double dashes[] = {6.0, 4.0};
    cairo_set_source_rgb(cr, 0.75, 0.1, 0.1);
    cairo_set_line_width(cr, 1.0);
    cairo_set_dash(cr, dashes, 2, 0.0);
    cairo_move_to(cr, kLeft, limitY);
    cairo_line_to(cr, kLeft + width, limitY);
    cairo_stroke(cr);
    // Back to solid lines, or the dashes would carry on into the legend's strokes.
    cairo_set_dash(cr, nullptr, 0, 0.0);
    text(cr, kLeft + width - 4.0, limitY + 14.0, engine::formatText("coin limit %d", Coins::kMaxCoin), 11.0, 1.0);
    // The day most seeds of a profile reached it (the median, when more than half did).
    for (std::size_t p = 0; p < all.size(); ++p) {
        const Distribution& reached = all[p].coinLimitDay();
        // Exactly half is not enough: of 10 seeds, 5 draw no mark and 6 do.
        if (reached.count() * 2 <= all[p].seeds()) continue;
        const double day = reached.percentile(0.5);
        // The same mapping as xOf in panel; the two must change together, or the marks no longer
        // match the day ticks.
        const double x = kLeft + (days > 1 ? (day - 1.0) / (days - 1.0) : 0.5) * width;
        const Colour colour = kColours[p % kColours.size()];
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_arc(cr, x, limitY, 4.5, 0.0, 2.0 * M_PI);
        cairo_fill(cr);
        text(cr, x + 7.0, limitY + 14.0, engine::formatText("limit on day %.0f", day), 10.0);
    }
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
        text(cr, kWidth - kRight + 46.0, y, SimReport::shownText(all[p].profile().name), 12.0);
    }

    cairo_surface_flush(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) error = cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writeSimPlot(const std::vector<ProfileRuns>& all, const std::filesystem::path& file, std::string& error) {
    // drawPlot's context and surface are gone when it returns, as cairo's reset below needs: no
    // cairo object may be in use then.
    const bool written = drawPlot(all, file, error);
    // The fonts cairo found through fontconfig stay cached for the life of the process; nothing
    // else in the player uses either, so they are let go once the picture is written.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, which first drops the cached fonts that still hold fontconfig's
    // data.
    FcFini();
    return written;
}

bool canDrawSimPlots() { return true; }

}  // namespace desktop
