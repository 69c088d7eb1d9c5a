#pragma once
// Which of SDL's renderers draws the window. A GL driver that rasterises on
// the processor (Mesa's llvmpipe, softpipe, swrast) draws the game slower
// than SDL's own software renderer and takes several cores for it, so
// `automatic` keeps GL only when a graphics card is behind it.

#include <string_view>

namespace sprout::platform {

enum class RendererChoice { automatic, gpu, software };

// True for the renderer names (GL_RENDERER) of drivers that draw on the
// processor.
bool is_software_rasteriser(std::string_view gl_renderer);

}  // namespace sprout::platform
