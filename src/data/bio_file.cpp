#include "data/bio_file.h"

#include "data/data_file.h"
#include "data/paths.h"

namespace core {

bool readBioDocument(const std::string& dataDir, nlohmann::ordered_json* ordered, nlohmann::json* plain,
                     DataFault* fault) {
    DataFault local;
    DataFault& f = fault ? *fault : local;
    const std::string path = joinPath(dataDir, "bio.json");
    std::string text;
    switch (readDataFileCapped(path, text, kBioLimits.maxBytes)) {
        case FileRead::kOk: break;
        case FileRead::kTooLarge:
            f = DataFault{DataFault::Kind::kTooLarge, "bio.json", "", std::to_string(kBioLimits.maxBytes)};
            return false;
        case FileRead::kUnreadable: f = DataFault{DataFault::Kind::kUnreadable, "bio.json", "", path}; return false;
    }
    nlohmann::ordered_json doc;
    if (!parseBoundedJson(text, kBioLimits, "bio.json", doc, &f)) return false;
    if (!doc.is_object() || doc.empty()) {
        f = DataFault{doc.is_object() ? DataFault::Kind::kOutOfRange : DataFault::Kind::kWrongType, "bio.json", "",
                      doc.is_object() ? "no figure" : "object"};
        return false;
    }
    if (plain && !parseBoundedJson(text, kBioLimits, "bio.json", *plain, &f)) return false;
    if (ordered) *ordered = std::move(doc);
    return true;
}

}  // namespace core
