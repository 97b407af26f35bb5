// Spelling text in a format: the walk, the table of formats, and the two places it goes.
#include "escape.h"

namespace {

// The kinds of byte, and of piece, that the formats tell apart. Any other printable ASCII byte
// is itself in every format.
enum escape_kind {
	kind_markup,       // & < >
	kind_quote,        // "
	kind_apostrophe,   // '
	kind_backslash,    // the backslash
	kind_line_control, // tab, line feed, carriage return
	kind_control,      // any other byte below 0x20
	kind_delete,       // 0x7F
	kind_character,    // a well-formed UTF-8 character from U+0080 up
	kind_stray,        // a byte from 0x80 up that starts no character
	escape_kinds
};

// What a kind becomes in a format.
enum class spelling : unsigned char {
	itself,      // its bytes as they are
	hex,         // each byte as \xhh
	json_hex,    // each byte as \u00hh
	json_upper,  // each byte as \u00HH
	backslashed, // \" \\ \n \t \r
	entity,      // &amp; &lt; &gt; &quot; &#39;
	reference,   // &#N; of the character; a stray byte, U+FFFE and U+FFFF as U+FFFD
	dot,         // '.'
	refused,     // cannot stand in the format
};

using S = spelling;

// One row a format, in the order of text_format; the columns in the order of escape_kind.
constexpr spelling escape_rules[][escape_kinds] = {
	// markup    quote           '          backslash       tab LF CR       control       0x7F          character     stray
	{S::itself, S::hex,         S::itself, S::hex,         S::hex,         S::hex,        S::hex,       S::hex,       S::hex},       // quoted_bytes
	{S::itself, S::itself,      S::itself, S::itself,      S::hex,         S::hex,        S::hex,       S::hex,       S::hex},       // file_name
	{S::itself, S::backslashed, S::itself, S::backslashed, S::backslashed, S::hex,        S::hex,       S::hex,       S::hex},       // c_string
	{S::entity, S::entity,      S::entity, S::itself,      S::hex,         S::hex,        S::hex,       S::itself,    S::hex},       // html
	{S::entity, S::entity,      S::itself, S::itself,      S::itself,      S::itself,     S::itself,    S::itself,    S::itself},    // html_markup
	{S::entity, S::entity,      S::itself, S::itself,      S::dot,         S::dot,        S::itself,    S::reference, S::reference}, // ascii_xml
	{S::entity, S::entity,      S::itself, S::itself,      S::itself,      S::refused,    S::itself,    S::itself,    S::refused},   // utf8_xml
	{S::itself, S::backslashed, S::itself, S::backslashed, S::json_hex,    S::json_hex,   S::json_hex,  S::itself,    S::json_hex},  // json_text
	{S::itself, S::backslashed, S::itself, S::backslashed, S::json_hex,    S::json_hex,   S::json_hex,  S::json_hex,  S::json_hex},  // json_bytes
	{S::itself, S::backslashed, S::itself, S::backslashed, S::backslashed, S::json_upper, S::itself,    S::itself,    S::refused},   // utf8_json
};
static_assert(sizeof escape_rules / sizeof escape_rules[0] == static_cast<std::size_t>(text_format::utf8_json) + 1,
	      "one row for each format");

// A piece of text: one byte, or a well-formed UTF-8 character whose code point is `code`.
int kind_of(const unsigned char *piece, std::size_t length)
{
	if (length > 1)
		return kind_character;
	switch (piece[0]) {
	case '&':
	case '<':
	case '>':
		return kind_markup;
	case '"':
		return kind_quote;
	case '\'':
		return kind_apostrophe;
	case '\\':
		return kind_backslash;
	case '\t':
	case '\n':
	case '\r':
		return kind_line_control;
	case 0x7F:
		return kind_delete;
	default:
		return piece[0] < 0x20 ? kind_control : piece[0] >= 0x80 ? kind_stray : -1;
	}
}

// Where spelled text goes: `file`, or else the buffer from `at` to `end`, which keeps room for
// the terminating NUL before `end` and takes nothing more once a spelling did not fit; with
// neither, nowhere: `spelled` counts the bytes it takes all the same.
struct escape_sink {
	std::FILE *file;
	char *at;
	char *end;
	std::size_t spelled;
};

void put_whole(escape_sink *to, const char *bytes, std::size_t length)
{
	if (to->file) {
		if (length == 1)
			std::fputc(bytes[0], to->file);
		else
			std::fwrite(bytes, 1, length, to->file);
	} else if (to->at) {
		if (static_cast<std::size_t>(to->end - to->at) <= length) {
			to->end = to->at;
			return;
		}
		std::memcpy(to->at, bytes, length);
		to->at += length;
	}
	to->spelled += length;
}

void put_spelled(escape_sink *to, spelling how, const unsigned char *piece, std::size_t length, std::uint32_t code)
{
	static const char lower[] = "0123456789abcdef", upper[] = "0123456789ABCDEF";
	char spelled[16];
	switch (how) {
	case spelling::itself:
		put_whole(to, reinterpret_cast<const char *>(piece), length);
		return;
	case spelling::hex:
	case spelling::json_hex:
	case spelling::json_upper:
		// An escape shows bytes, not characters: each byte of a piece alike.
		for (std::size_t i = 0; i < length; ++i) {
			const char *digits = how == spelling::json_upper ? upper : lower;
			std::size_t used = 0;
			spelled[used++] = '\\';
			if (how == spelling::hex) {
				spelled[used++] = 'x';
			} else {
				spelled[used++] = 'u';
				spelled[used++] = '0';
				spelled[used++] = '0';
			}
			spelled[used++] = digits[piece[i] >> 4];
			spelled[used++] = digits[piece[i] & 15];
			put_whole(to, spelled, used);
		}
		return;
	case spelling::backslashed:
		spelled[0] = '\\';
		spelled[1] = code == '\n' ? 'n' : code == '\t' ? 't' : code == '\r' ? 'r' : static_cast<char>(code);
		put_whole(to, spelled, 2);
		return;
	case spelling::entity: {
		const char *entity = code == '&' ? "&amp;" : code == '<' ? "&lt;" : code == '>' ? "&gt;"
				   : code == '"' ? "&quot;" : "&#39;";
		put_whole(to, entity, std::strlen(entity));
		return;
	}
	case spelling::reference: {
		// XML forbids U+FFFE and U+FFFF; a stray byte has no character to refer to.
		std::uint32_t shown = length == 1 || code == 0xFFFE || code == 0xFFFF ? 0xFFFD : code;
		int written = std::snprintf(spelled, sizeof spelled, "&#%lu;", static_cast<unsigned long>(shown));
		put_whole(to, spelled, static_cast<std::size_t>(written));
		return;
	}
	case spelling::dot:
		put_whole(to, ".", 1);
		return;
	case spelling::refused:
		return;
	}
}

// The piece that starts `bytes`: a well-formed UTF-8 character from U+0080 up, or one byte;
// its size, and in `code` its code point or the byte.
std::size_t first_piece(const unsigned char *bytes, std::size_t length, std::uint32_t *code)
{
	std::size_t size = bytes[0] >= 0x80 ? utf8_character(bytes, length, code) : 0;
	if (size)
		return size;
	*code = bytes[0];
	return 1;
}

// Cuts `bytes` into pieces, in order, and spells each into `to`; without `to`, only looks for
// a piece the format refuses. Returns the offset of the first refused piece, or `length`.
std::size_t walk_text(text_format format, const unsigned char *bytes, std::size_t length, escape_sink *to)
{
	const spelling *rules = escape_rules[static_cast<int>(format)];
	for (std::size_t at = 0; at < length;) {
		std::uint32_t code;
		std::size_t size = first_piece(bytes + at, length - at, &code);
		int kind = kind_of(bytes + at, size);
		spelling how = kind < 0 ? spelling::itself : rules[kind];
		if (to)
			put_spelled(to, how, bytes + at, size, code);
		else if (how == spelling::refused)
			return at;
		at += size;
	}
	return length;
}

constexpr std::size_t MARK_BYTES = sizeof NAME_CUT_MARK - 1;

// The bytes that `length` bytes at `bytes` take as a file name.
std::size_t spelled_name_length(const unsigned char *bytes, std::size_t length)
{
	escape_sink counter{nullptr, nullptr, nullptr, 0};
	walk_text(text_format::file_name, bytes, length, &counter);
	return counter.spelled;
}

// How a file name goes into `room` bytes: its pieces before `head_end` and from `tail_start` on,
// escaped, with the mark between them where any were left out; `length` bytes in all.
struct name_fit {
	std::size_t head_end;
	std::size_t tail_start;
	std::size_t length;
};

name_fit fit_name(const unsigned char *name, std::size_t length, std::size_t room)
{
	const std::size_t whole = spelled_name_length(name, length);
	if (whole <= room)
		return {length, length, whole};
	if (room < MARK_BYTES)
		return {0, length, 0};
	// The start takes up to half the room the mark leaves, the end what the start left: the
	// folders a path starts from and the file's own name both stay.
	const std::size_t pieces_room = room - MARK_BYTES;
	std::size_t head_end = 0, head_spelled = 0, tail_start = length, tail_spelled = 0, spelled = 0;
	for (std::size_t at = 0; at < length;) {
		std::uint32_t code;
		std::size_t size = first_piece(name + at, length - at, &code);
		std::size_t piece = spelled_name_length(name + at, size);
		if (at == head_end && 2 * (spelled + piece) <= pieces_room) {
			head_end = at + size;
			head_spelled = spelled + piece;
		}
		spelled += piece;
		at += size;
		if (tail_start == length && at > head_end && whole - spelled <= pieces_room - head_spelled) {
			tail_start = at;
			tail_spelled = whole - spelled;
		}
	}
	return {head_end, tail_start, head_spelled + MARK_BYTES + tail_spelled};
}

// Writes the name as `fit` says, with no terminating NUL.
void write_fitted_name(char *out, const unsigned char *name, std::size_t length, const name_fit &fit)
{
	escape_sink to{nullptr, out, out + fit.length + 1, 0};
	walk_text(text_format::file_name, name, fit.head_end, &to);
	if (fit.tail_start > fit.head_end)
		put_whole(&to, NAME_CUT_MARK, MARK_BYTES);
	walk_text(text_format::file_name, name + fit.tail_start, length - fit.tail_start, &to);
}

} // namespace

std::size_t utf8_character(const unsigned char *bytes, std::size_t length, std::uint32_t *code)
{
	unsigned char lead = bytes[0];
	std::size_t size = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
			 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
	if (size == 0 || size > length)
		return 0;
	std::uint32_t point = lead & (0x7Fu >> size);
	for (std::size_t i = 1; i < size; ++i) {
		if ((bytes[i] & 0xC0) != 0x80)
			return 0;
		point = point << 6 | (bytes[i] & 0x3Fu);
	}
	// No overlong forms, no surrogates, nothing above U+10FFFF.
	unsigned char second = bytes[1];
	if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
	    (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
		return 0;
	if (code)
		*code = point;
	return size;
}

std::size_t refused_byte(text_format format, const void *bytes, std::size_t length)
{
	return walk_text(format, static_cast<const unsigned char *>(bytes), length, nullptr);
}

void write_escaped(std::FILE *out, text_format format, const void *bytes, std::size_t length)
{
	escape_sink to{out, nullptr, nullptr, 0};
	walk_text(format, static_cast<const unsigned char *>(bytes), length, &to);
}

std::size_t escape_into(char *out, std::size_t out_bytes, text_format format, const void *bytes, std::size_t length)
{
	escape_sink to{nullptr, out, out + out_bytes, 0};
	walk_text(format, static_cast<const unsigned char *>(bytes), length, &to);
	*to.at = 0;
	return static_cast<std::size_t>(to.at - out);
}

std::size_t escape_name(char *out, std::size_t out_bytes, const char *name)
{
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(name);
	const std::size_t length = std::strlen(name);
	const name_fit fit = fit_name(bytes, length, out_bytes - 1);
	write_fitted_name(out, bytes, length, fit);
	out[fit.length] = 0;
	return fit.length;
}

void put_name_in_line(char *line, std::size_t line_bytes, std::size_t at, const char *name)
{
	const unsigned char *bytes = reinterpret_cast<const unsigned char *>(name);
	const std::size_t length = std::strlen(name), rest = std::strlen(line + at);
	const name_fit fit = fit_name(bytes, length, line_bytes - 1 - at - rest);
	std::memmove(line + at + fit.length, line + at, rest + 1);
	write_fitted_name(line + at, bytes, length, fit);
}
