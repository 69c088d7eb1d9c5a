#pragma once
// Whether work may go to another thread: the browser's build has none, since
// threads there need a cross-origin-isolated page.

namespace sprout::engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace sprout::engine
