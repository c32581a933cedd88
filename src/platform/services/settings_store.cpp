/*
 * Holds the values in a map and uses two flags to decide when the whole map goes to Write().
 * Setters and deletes raise dirty_ only when the map really changed. EndOfFrame() and Save() lead
 * to WriteNow(), which settles both flags from the result.
 */
#include "platform/services/settings_store.h"

namespace qh {

int SettingsStore::GetInt(const std::string& key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v != nullptr ? *v : def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  Set(key, Value(value));
}

std::string SettingsStore::GetString(const std::string& key, std::string def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v != nullptr ? *v : def;
}

void SettingsStore::SetString(const std::string& key, std::string value) {
  Set(key, Value(std::move(value)));
}

bool SettingsStore::HasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_ = true;
}

void SettingsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void SettingsStore::Save() {
  if (dirty_ || failed_) WriteNow();
}

void SettingsStore::EndOfFrame() {
  // A failed write waits for the next change rather than hammering a full disk every frame.
  if (dirty_) WriteNow();
}

void SettingsStore::Set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;  // same type and value: nothing to write
  values_.insert_or_assign(key, std::move(value));
  dirty_ = true;
}

void SettingsStore::WriteNow() {
  ++writes_;
  // Stays clear even if the write fails, so EndOfFrame() does not retry by itself. failed_
  // remembers that the values are still unsaved, which lets Save() try again.
  dirty_ = false;
  std::string why;
  if (Write(values_, why)) {
    failed_ = false;
    return;
  }
  // failed_ still holds the previous outcome here, so a run of failures is reported at its first
  // one only.
  if (!failed_) ReportWriteFailure(why);
  failed_ = true;
}

}  // namespace qh
