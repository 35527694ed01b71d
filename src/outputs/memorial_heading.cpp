#include "outputs/memorial_heading.h"

#include "console/charset.h"

namespace outputs {

std::string heading_text_fault(std::string_view text) {
  const std::u32string chars = console::decode_utf8(text);
  // Malformed bytes read as U+FFFD: written back, the text is not the same.
  std::string again;
  for (const char32_t c : chars) console::append_utf8(again, c);
  if (again != text) return "texto que nao e UTF-8";
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const char32_t c = chars[k];
    // C0, DEL and C1: line ends, tabs, escapes and the like.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
      return "caractere de controle na posicao " + std::to_string(k + 1);
  }
  if (chars.size() > kHeadingMaxCharacters) return std::to_string(chars.size()) + " caracteres";
  return {};
}

}  // namespace outputs
