#include "services/data_fault_text.h"

#include "services/text_format.h"

namespace ui {

std::string dataFaultText(const core::DataFault& fault) {
    using Kind = core::DataFault::Kind;
    const char* key = nullptr;
    switch (fault.kind) {
        case Kind::kNone: return {};
        case Kind::kUnreadable: key = "ui.data_file.error.unreadable"; break;
        case Kind::kTooLarge: key = "ui.data_file.error.too_large"; break;
        case Kind::kTooDeep: key = "ui.data_file.error.too_deep"; break;
        case Kind::kSyntax: key = "ui.data_file.error.syntax"; break;
        case Kind::kMissing: key = "ui.data_file.error.missing"; break;
        case Kind::kWrongType: key = "ui.data_file.error.wrong_type"; break;
        case Kind::kOutOfRange: key = "ui.data_file.error.out_of_range"; break;
        case Kind::kTooLong: key = "ui.data_file.error.too_long"; break;
        case Kind::kInvalid: key = "ui.data_file.error.invalid"; break;
    }
    const std::string field = fault.field.empty() ? trString("ui.data_file.label.top_level") : fault.field;
    return trFormat(key, fault.file, field, fault.detail);
}

}  // namespace ui
