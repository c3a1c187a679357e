// SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
// SPDX-License-Identifier: MIT
// Code page 437 as the console shows it: every byte value has its own glyph, the control
// bytes included.
#include "common/text/cp437.hpp"

namespace {

// UTF-8 of the glyph of each byte. Byte 0 shows as an empty cell, 0xFF as a no-break space.
const char* const glyphs[256] = {
    " ", "\xe2\x98\xba", "\xe2\x98\xbb", "\xe2\x99\xa5", "\xe2\x99\xa6", "\xe2\x99\xa3", "\xe2\x99\xa0", "\xe2\x80\xa2",  // 00:   ☺ ☻ ♥ ♦ ♣ ♠ •
    "\xe2\x97\x98", "\xe2\x97\x8b", "\xe2\x97\x99", "\xe2\x99\x82", "\xe2\x99\x80", "\xe2\x99\xaa", "\xe2\x99\xab", "\xe2\x98\xbc",  // 08: ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    "\xe2\x96\xba", "\xe2\x97\x84", "\xe2\x86\x95", "\xe2\x80\xbc", "\xc2\xb6", "\xc2\xa7", "\xe2\x96\xac", "\xe2\x86\xa8",  // 10: ► ◄ ↕ ‼ ¶ § ▬ ↨
    "\xe2\x86\x91", "\xe2\x86\x93", "\xe2\x86\x92", "\xe2\x86\x90", "\xe2\x88\x9f", "\xe2\x86\x94", "\xe2\x96\xb2", "\xe2\x96\xbc",  // 18: ↑ ↓ → ← ∟ ↔ ▲ ▼
    " ", "!", "\"", "#", "$", "%", "&", "'",  // 20:   ! " # $ % & '
    "(", ")", "*", "+", ",", "-", ".", "/",  // 28: ( ) * + , - . /
    "0", "1", "2", "3", "4", "5", "6", "7",  // 30: 0 1 2 3 4 5 6 7
    "8", "9", ":", ";", "<", "=", ">", "?",  // 38: 8 9 : ; < = > ?
    "@", "A", "B", "C", "D", "E", "F", "G",  // 40: @ A B C D E F G
    "H", "I", "J", "K", "L", "M", "N", "O",  // 48: H I J K L M N O
    "P", "Q", "R", "S", "T", "U", "V", "W",  // 50: P Q R S T U V W
    "X", "Y", "Z", "[", "\\", "]", "^", "_",  // 58: X Y Z [ \ ] ^ _
    "`", "a", "b", "c", "d", "e", "f", "g",  // 60: ` a b c d e f g
    "h", "i", "j", "k", "l", "m", "n", "o",  // 68: h i j k l m n o
    "p", "q", "r", "s", "t", "u", "v", "w",  // 70: p q r s t u v w
    "x", "y", "z", "{", "|", "}", "~", "\xe2\x8c\x82",  // 78: x y z { | } ~ ⌂
    "\xc3\x87", "\xc3\xbc", "\xc3\xa9", "\xc3\xa2", "\xc3\xa4", "\xc3\xa0", "\xc3\xa5", "\xc3\xa7",  // 80: Ç ü é â ä à å ç
    "\xc3\xaa", "\xc3\xab", "\xc3\xa8", "\xc3\xaf", "\xc3\xae", "\xc3\xac", "\xc3\x84", "\xc3\x85",  // 88: ê ë è ï î ì Ä Å
    "\xc3\x89", "\xc3\xa6", "\xc3\x86", "\xc3\xb4", "\xc3\xb6", "\xc3\xb2", "\xc3\xbb", "\xc3\xb9",  // 90: É æ Æ ô ö ò û ù
    "\xc3\xbf", "\xc3\x96", "\xc3\x9c", "\xc2\xa2", "\xc2\xa3", "\xc2\xa5", "\xe2\x82\xa7", "\xc6\x92",  // 98: ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "\xc3\xa1", "\xc3\xad", "\xc3\xb3", "\xc3\xba", "\xc3\xb1", "\xc3\x91", "\xc2\xaa", "\xc2\xba",  // A0: á í ó ú ñ Ñ ª º
    "\xc2\xbf", "\xe2\x8c\x90", "\xc2\xac", "\xc2\xbd", "\xc2\xbc", "\xc2\xa1", "\xc2\xab", "\xc2\xbb",  // A8: ¿ ⌐ ¬ ½ ¼ ¡ « »
    "\xe2\x96\x91", "\xe2\x96\x92", "\xe2\x96\x93", "\xe2\x94\x82", "\xe2\x94\xa4", "\xe2\x95\xa1", "\xe2\x95\xa2", "\xe2\x95\x96",  // B0: ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    "\xe2\x95\x95", "\xe2\x95\xa3", "\xe2\x95\x91", "\xe2\x95\x97", "\xe2\x95\x9d", "\xe2\x95\x9c", "\xe2\x95\x9b", "\xe2\x94\x90",  // B8: ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "\xe2\x94\x94", "\xe2\x94\xb4", "\xe2\x94\xac", "\xe2\x94\x9c", "\xe2\x94\x80", "\xe2\x94\xbc", "\xe2\x95\x9e", "\xe2\x95\x9f",  // C0: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    "\xe2\x95\x9a", "\xe2\x95\x94", "\xe2\x95\xa9", "\xe2\x95\xa6", "\xe2\x95\xa0", "\xe2\x95\x90", "\xe2\x95\xac", "\xe2\x95\xa7",  // C8: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "\xe2\x95\xa8", "\xe2\x95\xa4", "\xe2\x95\xa5", "\xe2\x95\x99", "\xe2\x95\x98", "\xe2\x95\x92", "\xe2\x95\x93", "\xe2\x95\xab",  // D0: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    "\xe2\x95\xaa", "\xe2\x94\x98", "\xe2\x94\x8c", "\xe2\x96\x88", "\xe2\x96\x84", "\xe2\x96\x8c", "\xe2\x96\x90", "\xe2\x96\x80",  // D8: ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "\xce\xb1", "\xc3\x9f", "\xce\x93", "\xcf\x80", "\xce\xa3", "\xcf\x83", "\xc2\xb5", "\xcf\x84",  // E0: α ß Γ π Σ σ µ τ
    "\xce\xa6", "\xce\x98", "\xce\xa9", "\xce\xb4", "\xe2\x88\x9e", "\xcf\x86", "\xce\xb5", "\xe2\x88\xa9",  // E8: Φ Θ Ω δ ∞ φ ε ∩
    "\xe2\x89\xa1", "\xc2\xb1", "\xe2\x89\xa5", "\xe2\x89\xa4", "\xe2\x8c\xa0", "\xe2\x8c\xa1", "\xc3\xb7", "\xe2\x89\x88",  // F0: ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    "\xc2\xb0", "\xe2\x88\x99", "\xc2\xb7", "\xe2\x88\x9a", "\xe2\x81\xbf", "\xc2\xb2", "\xe2\x96\xa0", "\xc2\xa0",  // F8: ° ∙ · √ ⁿ ² ■  
};

uint32_t first_code_point(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  if (p[0] < 0x80) return p[0];
  if (p[0] < 0xE0) return (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
  return (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
}

}  // namespace

const char* cp437_glyph(uint8_t byte) { return glyphs[byte]; }

int cp437_byte_of(uint32_t code_point) {
  if (code_point >= 0x20 && code_point < 0x7F) return static_cast<int>(code_point);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (first_code_point(glyphs[byte]) == code_point) return byte;
  }
  return -1;
}
