#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gallery {

// The four sub-games' table names; nothing else is a table.
bool isTable(std::string_view name);
inline constexpr std::string_view kTables[] = {"alvetta", "brisomel", "corvanti", "delphira"};
// Child-friendly name of a table's sweet, in Japanese and English.
std::string_view sweetNameJa(std::string_view table);
std::string_view sweetNameEn(std::string_view table);

std::string htmlEscape(std::string_view s);
bool validUtf8(std::string_view s);
// Free of C0/C1 controls, DEL and the invisible direction overrides.
bool noControlChars(std::string_view s);

// Strict decimal integer (optional leading '-'); nullopt for anything else.
std::optional<int64_t> parseInt(std::string_view s);

// 128 random bits from the kernel, as 32 lower-case hex digits.
std::string randomHex128();
bool isHex32(std::string_view s);

// Local time as "YYYY-MM-DD HH:MM:SS" and "YYYY-MM-DD"; epoch seconds.
std::string localDateTime(int64_t epoch);
std::string localDate(int64_t epoch);
// A local "YYYY-MM-DD HH:MM:SS" that names a real moment, as epoch seconds; nullopt otherwise.
std::optional<int64_t> parseLocalDateTime(std::string_view s);
// The system clock, or the moment stopClockAt gave: a server whose contests and days must be the
// same whenever it runs (the documentation's screenshots). Set it before any thread starts.
int64_t nowEpoch();
void stopClockAt(int64_t epoch);
// True for a well-formed "YYYY-MM-DD HH:MM:SS".
bool isDateTime(std::string_view s);

}  // namespace gallery
