/*
 * Checks what the sliding-block puzzles read from their data files: that the texts of a pieces
 * document keep their bounds, and that a layout's board is a full grid of non-negative integers. A
 * refusal is written through fail into the caller's LoadError and returned as false.
 * readBoardCells yields one flat list, row after row, so the readBoard template can copy it into a
 * board of another size or type without repeating the checks.
 */
#include "games/puzzles/slide_grid.h"

#include "data/bounded_json.h"
#include "data/numbers.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"
#include "services/text_format.h"

namespace puzzles {

bool failNotObject(LoadError* error, const char* titleKey, const std::string& path) {
    fail(error, "ui.river_crossing.error.not_nonempty_object",
         std::string(ui::tr(titleKey)) + path + ui::tr("ui.river_crossing.error.not_nonempty_object"));
    return false;
}

void nameFileFirst(LoadError* error, const char* file) {
    // rfind with position 0 is a starts-with test. The text check means a second call with the
    // same file adds nothing.
    if (!error || error->key.rfind("ui.data_file.", 0) == 0 || error->text.find(file) != std::string::npos) return;
    error->text = std::string(file) + ui::tr("ui.common.punct.colon") + error->text;
}

bool boundedPieceTexts(const nlohmann::json& doc, const char* file,
                       std::initializer_list<std::pair<const char*, int>> fields, LoadError* error) {
    core::JsonFields f(file);
    for (const auto& [member, value] : doc.items()) {
        if (!value.is_object()) continue;
        core::JsonFields::Scope at(f, member.substr(0, 32));
        std::string text;
        for (const auto& [name, most] : fields)
            if (!f.text(value, name, most, text, false)) {
                // This key starts with "ui.data_file.", so nameFileFirst leaves the message alone.
                fail(error, "ui.data_file.error.too_long", ui::dataFaultText(f.fault()));
                return false;
            }
    }
    return true;
}

bool readBoardCells(const nlohmann::json& layout, const std::string& key, const BoardFaults& faults, int rows,
                    int cols, std::vector<int>& cells, LoadError* error) {
    const auto prefixed = [&](const char* what) {
        fail(error, what, std::string(ui::tr(faults.prefix)) + key + ui::tr(what));
        return false;
    };
    // contains must come first: operator[] on a const object needs the key to exist. A layout that
    // is no object also ends here.
    if (!layout.contains("board") || !layout["board"].is_array() ||
        layout["board"].size() != static_cast<std::size_t>(rows))
        return prefixed(faults.rowCount);
    // Values gather here and reach cells only after the last check, so a bad cell halfway leaves
    // the caller's vector as it was.
    std::vector<int> read;
    read.reserve(static_cast<std::size_t>(rows * cols));
    for (int r = 0; r < rows; ++r) {
        const nlohmann::json& row = layout["board"][r];
        if (!row.is_array() || row.size() != static_cast<std::size_t>(cols)) {
            fail(error, faults.colCount, ui::trFormat(faults.colCount, key, std::to_string(r + 1)));
            return false;
        }
        for (int c = 0; c < cols; ++c) {
            const nlohmann::json& cell = row[c];
            if (!cell.is_number_integer()) {
                fail(error, faults.notInteger,
                     ui::trFormat(faults.notInteger, key, std::to_string(r + 1), std::to_string(c + 1)));
                return false;
            }
            const int v = core::jsonToInt(cell);
            if (v < 0) return prefixed(faults.negative);
            read.push_back(v);
        }
    }
    cells = std::move(read);
    return true;
}

}  // namespace puzzles
