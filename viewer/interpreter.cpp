#include "interpreter.h"

namespace vorlix {

SplitResult splitCommands(const QString &text)
{
    SplitResult result;
    if (!text.contains(QLatin1Char('[')) && !text.contains(QLatin1Char(']'))) {
        if (!text.trimmed().isEmpty())
            result.commands.append(text.trimmed());
        return result;
    }
    // Brackets nest, since colours are written inside a command: "[colour atoms [255,0,0]]".
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[')) {
            if (depth++ == 0)
                start = i + 1;
        } else if (c == QLatin1Char(']')) {
            if (depth == 0) {
                result.error = QStringLiteral("unmatched ']' at character %1").arg(i + 1);
                return result;
            }
            if (--depth == 0)
                result.commands.append(text.mid(start, i - start).trimmed());
        } else if (depth == 0 && !c.isSpace()) {
            result.error = QStringLiteral("text outside brackets at character %1").arg(i + 1);
            return result;
        }
    }
    if (depth != 0)
        result.error = QStringLiteral("unmatched '['");
    return result;
}

Interpreter::Interpreter(QObject *parent) : QObject(parent) {}

CommandResult Interpreter::execute(const QString &text)
{
    const SplitResult split = splitCommands(text);
    CommandResult result;
    if (!split.error.isEmpty()) {
        result = {false, QStringLiteral("Refused \"%1\": %2").arg(text, split.error)};
    } else {
        for (const QString &command : split.commands) {
            result = run(command);
            if (!result.accepted)
                break;
        }
    }
    if (!result.message.isEmpty())
        m_status = result.message;
    emit itemChanged(QStringLiteral("Status"), m_status);
    return result;
}

std::optional<QString> Interpreter::item(const QString &name) const
{
    if (name == QLatin1String("Name") || name == QLatin1String("Pick")
        || name == QLatin1String("PickXYZ"))
        return QString();
    if (name == QLatin1String("Count"))
        return QStringLiteral("0");
    if (name == QLatin1String("Status"))
        return m_status;
    return std::nullopt;
}

CommandResult Interpreter::run(const QString &command)
{
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0).toLower();
    if (verb.isEmpty())
        return {};
    if (verb == QLatin1String("quit") || verb == QLatin1String("exit")) {
        emit quitRequested();
        return {true, QStringLiteral("Quitting")};
    }
    if (verb == QLatin1String("set") && words.value(1).toLower() == QLatin1String("menus")) {
        const QString value = words.value(2).toLower();
        if (value == QLatin1String("on") || value == QLatin1String("off")) {
            emit menusShown(value == QLatin1String("on"));
            return {true, QStringLiteral("Menus %1").arg(value)};
        }
    }
    return {false, QStringLiteral("Refused \"%1\": not a command this viewer knows").arg(command)};
}

} // namespace vorlix
