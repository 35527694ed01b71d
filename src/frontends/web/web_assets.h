// The page, script and style sheet of the web server, built into the
// program from src/console/web/ (web_assets.cpp is written by the build).
#pragma once

#include <string_view>

namespace frontends::web {

extern const std::string_view kPageHtml;   // "@Q@" stands for the token's query
extern const std::string_view kScriptJs;
extern const std::string_view kStyleCss;

}  // namespace frontends::web
