#include "services/json_list.h"

#include "data/bounded_json.h"
#include "services/data_fault_text.h"
#include "services/i18n.h"

namespace ui {
namespace {

// What the bounded reader made of the file, checked for the list's shape.
bool takeList(bool parsed, const core::DataFault& fault, nlohmann::json& doc, const std::string& path,
              const JsonListTexts& texts, nlohmann::json& out, std::string& failure) {
    if (!parsed) {
        // A read fault's detail is the path, with why beyond "missing".
        failure = fault.kind == core::DataFault::Kind::kUnreadable
                      ? texts.unreadable + (fault.detail.empty() ? path : fault.detail)
                      : dataFaultText(fault);
        return false;
    }
    if (!doc.is_array() || doc.empty()) {
        failure = texts.titleColon + path + tr("ui.chain_reaction.error.parse_empty");
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace

bool parseJsonList(const std::string& content, const std::string& path, const std::string& file,
                   const JsonListTexts& texts, nlohmann::json& out, std::string& failure) {
    nlohmann::json doc;
    core::DataFault fault;
    // An empty text is what a file that cannot be read leaves.
    const bool parsed = !content.empty() && core::parseBoundedJson(content, core::JsonLimits{}, file, doc, &fault);
    if (content.empty()) fault.kind = core::DataFault::Kind::kUnreadable;
    return takeList(parsed, fault, doc, path, texts, out, failure);
}

bool readJsonList(const std::string& path, const std::string& file, const JsonListTexts& texts,
                  nlohmann::json& out, std::string& failure) {
    nlohmann::json doc;
    core::DataFault fault;
    const bool parsed = core::readBoundedJson(path, core::JsonLimits{}, file, doc, &fault);
    return takeList(parsed, fault, doc, path, texts, out, failure);
}

}  // namespace ui
