#pragma once

namespace jp {

// Where a text sits in its widget's rect, across and up-down. Lines of a several-line
// text line up with each other the same way across.
enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

} // namespace jp
