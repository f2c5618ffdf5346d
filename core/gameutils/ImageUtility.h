#pragma once
// Colour and material operations on a UI image, bound to events of the interface.
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"

class ImageUtility : public engine::Behaviour {
public:
    // The image it works on; when unset at wake, the image component of its own object.
    engine::ObjectRef<engine::Image> image;

    // Sets the image's colour to HexToColor(hex), each channel over 255. A text that does not
    // read as a colour is logged and leaves the colour as it was.
    void SetColor(std::string_view hex);
    // Every "#" removed; fewer than six characters left give magenta. Red, green and blue are the
    // hex bytes at 0, 2 and 4, alpha the byte at 6 when exactly eight are left, else opaque.
    // Throws HexColorFormatException for characters that are not hexadecimal digits.
    static engine::Color32 HexToColor(std::string_view hex);
    // Gives the image back its default material.
    void ClearMaterial();

protected:
    void Awake() override;
};
