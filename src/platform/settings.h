#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace tirnel {

// What the program keeps between runs. The program keeps it in the user's settings file (QSettings
// of "Tirnel"), a test in memory.
//
// Keys are paths of a group and a name. Each kind of thing kept has a group of its own, so that a
// new one is added without touching the others:
//   windows/<objectName>/...   where the builder left each window (WindowPlaces)
//   recent/files               the files last opened or saved, newest first (the main window)
//   save/rom24, save/coords    the save options the builder chose last
//   map/...                    the map's display options and the zoom of each recent file
// A value that is missing, or of another type than the reader wants, reads as an invalid
// QVariant: every reader has a default.
class Settings {
public:
    virtual ~Settings() = default;
    virtual QVariant Value(const QString& key) const = 0;
    virtual void SetValue(const QString& key, const QVariant& value) = 0;
    virtual void Remove(const QString& key) = 0;
    // Written through to where they are kept (the settings file), so that nothing is lost when
    // the program ends at once.
    virtual void Sync() {}
};

// A flag as kept: a settings file gives back a text ("true"), memory the value.
bool BoolValue(const Settings& settings, const QString& key, bool otherwise);

// The user's settings file.
class QtSettings : public Settings {
public:
    QtSettings();
    QVariant Value(const QString& key) const override;
    void SetValue(const QString& key, const QVariant& value) override;
    void Remove(const QString& key) override;
    void Sync() override;

private:
    QSettings settings_;
};

// Settings for one run, in memory (tests, or a program that must leave no trace).
class MemorySettings : public Settings {
public:
    QVariant Value(const QString& key) const override { return values_.value(key); }
    void SetValue(const QString& key, const QVariant& value) override { values_.insert(key, value); }
    void Remove(const QString& key) override
    {
        const QString group = key + QLatin1Char('/');
        for (auto i = values_.begin(); i != values_.end();)
            i = i.key() == key || i.key().startsWith(group) ? values_.erase(i) : std::next(i);
    }

    const QMap<QString, QVariant>& Values() const { return values_; }

private:
    QMap<QString, QVariant> values_;
};

}  // namespace tirnel
