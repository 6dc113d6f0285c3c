#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

// The drawing surface the stage shows its scenes on (a window, or nothing when headless).
class View {
public:
    virtual ~View() = default;
    virtual const std::string& name() const = 0;
};

// What the game asks of the drawing surface before it is made.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

// What the scene graph needs from the machine it runs on.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::unique_ptr<View> createView(const std::string& name) = 0;

    // The unscaled size of a picture, or nothing when it is missing, refused or unreadable.
    virtual std::optional<Size> pictureSize(const std::string& assetPath) = 0;

    // The size of a block of text; "\n" breaks lines.
    virtual Size measureText(const std::string& text, const std::string& fontPath, float fontSize) = 0;

    // The text with "\n" put where a box `boxWidth` wide breaks it; lines that fit stay as they
    // are. A platform that cannot measure text leaves it as it is.
    virtual std::string wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                                 float boxWidth) {
        (void)fontPath;
        (void)fontSize;
        (void)boxWidth;
        return text;
    }

    // Drops cached pictures and fonts that nothing shows any more.
    virtual void purgeCachedResources() = 0;

    // Pictures with words in them are read in this language from now on, where it has its own
    // copy of them (AssetLibrary::setLanguage); the next frame draws them. Nothing changes on a
    // machine that draws no pictures.
    virtual void setPictureLanguage(const std::string&) {}
};

}  // namespace engine
