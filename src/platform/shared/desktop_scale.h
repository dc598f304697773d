#pragma once

// The scale a Linux desktop announces to its programs, 1 at 96 dots per inch.

#include <string_view>

namespace velmira {

// From the X resources (the text of the RESOURCE_MANAGER property, where Xft.dpi says the
// desktop's dots per inch) or else the GDK_SCALE setting; 1 where neither says anything sane.
double DesktopScale(std::string_view resources, std::string_view gdkScale);

}  // namespace velmira
