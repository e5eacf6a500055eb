/*
 * Reads flags from any Settings and hands the calls of QtSettings to its one QSettings object.
 */
#include "platform/settings.h"

namespace tirnel {

// Texts must match exactly: "True", "1", a number or a missing key all give `otherwise`.
bool BoolValue(const Settings& settings, const QString& key, bool otherwise)
{
    const QVariant v = settings.Value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        if (v.toString() == QLatin1String("true"))
            return true;
        if (v.toString() == QLatin1String("false"))
            return false;
    }
    return otherwise;
}

QtSettings::QtSettings() : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tirnel"), QStringLiteral("Tirnel")) {}

QVariant QtSettings::Value(const QString& key) const { return settings_.value(key); }

void QtSettings::SetValue(const QString& key, const QVariant& value) { settings_.setValue(key, value); }

// QSettings removes the keys below this one too: "map" takes "map/..." with it, as in
// MemorySettings.
void QtSettings::Remove(const QString& key) { settings_.remove(key); }

void QtSettings::Sync() { settings_.sync(); }

}  // namespace tirnel
