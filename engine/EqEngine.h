#pragma once

#include "EqMpfr.h"

#include <string>

// Engine-wide settings, constants and text helpers shared by every engine object.
// Unsynchronised process-wide state: used from the main thread only.

// True when the text is exactly one of "π", "pi", "-π", "-pi", "Rand".
[[nodiscard]] bool IsConstantName(const std::string& text);
// A new value for a constant name ("Rand" draws anew on every call); null for other text.
[[nodiscard]] MpfrValue ConstantValue(const std::string& name);

// Makes the engine constants at the default precision in force; the accessors call it
// the first time they find them missing. Later calls do nothing.
void InitConstants();
[[nodiscard]] mpfr_srcptr DegreesPerRadian(); // 180/π
[[nodiscard]] mpfr_srcptr RadiansPerDegree(); // π/180
[[nodiscard]] mpfr_srcptr EulerNumber();      // e

// Number format: add-separator flag, grouping separator, decimal separator.
void SetSeparators(bool addSeparator, const std::string& groupingSeparator,
                   const std::string& decimalSeparator);
void SetAddSeparator(bool on);
[[nodiscard]] bool AddSeparator();
// When unset (empty), each separator is first taken from the locale of std::cout.
[[nodiscard]] const std::string& GroupingSeparator();
[[nodiscard]] const std::string& DecimalSeparator();

// Every engine text that can reach the display passes through here.
[[nodiscard]] std::string Translate(const std::string& message);

// Replaces every occurrence of `from` by `to`, left to right, never rescanning inserted
// text. An empty `from` changes nothing.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);
// Removes the characters found in `chars` from both ends of `text`; returns `text`.
std::string& TrimChars(std::string& text, const std::string& chars);
