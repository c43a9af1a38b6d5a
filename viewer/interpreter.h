#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace vorlix {

struct CommandResult {
    bool accepted = true;
    QString message;
};

// The commands of one execute string, or why the string cannot be split.
struct SplitResult {
    QStringList commands;
    QString error;
};

// "[a][b [1,2]]" gives "a" and "b [1,2]"; a string without brackets is one command.
SplitResult splitCommands(const QString &text);

// Carries out command strings and keeps the items that remote callers read.
class Interpreter : public QObject {
    Q_OBJECT
public:
    explicit Interpreter(QObject *parent = nullptr);

    // Runs every command of the string in order; a refused command stops the string there.
    CommandResult execute(const QString &text);

    // The value of a named item, or nothing for an item the viewer does not have.
    std::optional<QString> item(const QString &name) const;

    QString status() const { return m_status; }

signals:
    void itemChanged(const QString &item, const QString &value);
    void menusShown(bool visible);
    void quitRequested();

private:
    CommandResult run(const QString &command);

    QString m_status = QStringLiteral("Ready");
};

} // namespace vorlix
