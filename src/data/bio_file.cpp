/*
 * Loads bio.json in two steps, a capped read and a bounded parse, and accepts the result when its
 * root is an object with at least one member; a refusal at either step goes out through the fault.
 */
#include "data/bio_file.h"

#include "data/data_file.h"
#include "data/paths.h"

namespace core {

namespace {

// The text as a non-empty object.
template <class Json>
bool parseBio(const std::string& text, Json& doc, DataFault& f) {
    if (!parseBoundedJson(text, kBioLimits, "bio.json", doc, &f)) return false;
    // empty() is also true for null and [], so the type is asked again to choose the fault: {} is
    // out of range, while [] or null is a wrong type.
    if (!doc.is_object() || doc.empty()) {
        f = DataFault{doc.is_object() ? DataFault::Kind::kOutOfRange : DataFault::Kind::kWrongType, "bio.json", "",
                      doc.is_object() ? "no figure" : "object"};
        return false;
    }
    return true;
}

}  // namespace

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
    // Without the ordered form the text is parsed once, straight into the
    // plain one (the lab reads the file on every run).
    if (!ordered) {
        nlohmann::json doc;
        if (!parseBio(text, doc, f)) return false;
        if (plain) *plain = std::move(doc);
        return true;
    }
    nlohmann::ordered_json doc;
    if (!parseBio(text, doc, f)) return false;
    // A second parse of the same text fills the plain form. It runs before the move below, so if
    // it fails *ordered still holds its old value.
    if (plain && !parseBoundedJson(text, kBioLimits, "bio.json", *plain, &f)) return false;
    *ordered = std::move(doc);
    return true;
}

}  // namespace core
