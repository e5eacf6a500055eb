#include "platform/settings.h"

namespace tirnel {

QtSettings::QtSettings() : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tirnel"), QStringLiteral("Tirnel")) {}

QVariant QtSettings::Value(const QString& key) const { return settings_.value(key); }

void QtSettings::SetValue(const QString& key, const QVariant& value) { settings_.setValue(key, value); }

void QtSettings::Remove(const QString& key) { settings_.remove(key); }

void QtSettings::Sync() { settings_.sync(); }

}  // namespace tirnel
