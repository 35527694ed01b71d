// The page, script and style sheet of the web server, built into the
// program from src/frontends/web/page/ (web_assets.cpp is written by the
// build).
#pragma once

#include <string_view>

namespace frontends::web {

extern const std::string_view kPageHtml;   // "@Q@" stands for the token's query, "@N@" for
                                            // where all the checks are
extern const std::string_view kScriptJs;
extern const std::string_view kStyleCss;

}  // namespace frontends::web
