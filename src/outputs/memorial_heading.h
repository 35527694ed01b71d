// Who and what the memorial is for, in the header of its every page, and the
// rule its texts keep wherever they come from (the command line, the web
// page's form): each at most kHeadingMaxCharacters characters of UTF-8 text,
// none of them a control character, so that the header stays a few rows and
// no value can break a row or the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace outputs {

// Each empty when not given.
struct MemorialHeading {
  std::string project;       // obra
  std::string client;        // cliente
  std::string engineer;      // the responsible engineer
  std::string registration;  // his professional registration (CREA)
};

// The fields by the name that gives them: the option without its "--"
// (--obra), and the same name in the web session's request.
struct HeadingField {
  const char* name;
  std::string MemorialHeading::*text;
};
inline constexpr HeadingField kHeadingFields[] = {
    {"obra", &MemorialHeading::project},
    {"cliente", &MemorialHeading::client},
    {"responsavel", &MemorialHeading::engineer},
    {"registro", &MemorialHeading::registration},
};

// Long enough for an address (two rows of the header at most), short
// enough that four of them leave the page its body.
inline constexpr std::size_t kHeadingMaxCharacters = 120;
// The rule, as the refusals state it.
inline constexpr const char* kHeadingRule = "ate 120 caracteres, sem caracteres de controle";

// What breaks the rule in `text` ("130 caracteres", "caractere de controle na
// posicao 4", "texto que nao e UTF-8"), empty when it keeps it.
std::string heading_text_fault(std::string_view text);

}  // namespace outputs
