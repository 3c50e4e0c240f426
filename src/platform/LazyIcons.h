#pragma once
// The application's style with the icons of extension buttons (the button
// a menu or tool bar shows for what does not fit) made when first drawn or
// measured, not when the bar is made. Those icons are pictures the toolkit
// reads from its resources; the first picture it reads loads every
// picture-format plug-in installed, at start-up, for a button a bar seldom
// shows. Every other icon, and all drawing, is the style's own.

namespace platform {

// Makes the application's style (the one it has now) give extension icons
// lazily. Called once, after the application object is made.
void UseLazyExtensionIcons();

} // namespace platform
