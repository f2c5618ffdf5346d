/*
 * Opens the generic popup by handing Show a callback that writes the three strings into the
 * popup's properties object.
 */
#include "screens/popups/GenericPopup.h"

#include <memory>
#include <utility>

void GenericPopup::ShowGenericPopupCommand(std::string title, std::string text, std::string buttonText) {
    UIViews::Popup::Generic().Show(
        [title = std::move(title), text = std::move(text),
         buttonText = std::move(buttonText)](std::shared_ptr<GenericPopupProperties> properties) {
            // A null properties pointer is passed back unchanged.
            if (properties) {
                properties->title = title;
                properties->text = text;
                properties->buttonText = buttonText;
            }
            return properties;
        });
}
