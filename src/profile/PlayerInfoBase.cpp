/*
 * Turns a profile record into JSON and back. ToJson and FromJson handle the outer object, and the
 * virtual WriteFields and ReadFields handle its content; an override calls its base first, as
 * PlayerInfoV1 does, which puts the version at the front.
 */
#include "profile/PlayerInfoBase.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "profile/CompactJsonWriter.h"
#include "profile/JsonFields.h"

namespace rv {

std::string PlayerInfoBase::ToJson() const {
    CompactJsonWriter writer;
    writer.BeginObject();
    WriteFields(writer);
    writer.EndObject();
    return writer.Text();
}

void PlayerInfoBase::FromJson(std::string_view json) {
    // The false makes a syntax error return a discarded value instead of throwing the library's
    // own exception.
    nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (object.is_discarded())
        throw std::runtime_error("the text is not JSON");
    if (!object.is_object())
        throw std::runtime_error("the JSON is not an object");
    ReadFields(object);
}

void PlayerInfoBase::WriteFields(CompactJsonWriter& writer) const {
    writer.Key("version");
    writer.Int(version);
}

void PlayerInfoBase::ReadFields(const nlohmann::json& object) {
    JsonFields::Read(object, "version", version);
}

}  // namespace rv
