/*
 * Passes D-Bus calls to the interpreter and turns its item changes into signals. While Execute
 * runs a command, relay parks the changes in m_held; they go out in order after the reply has been
 * sent. A change that arises at any other time is emitted at once.
 */
#include "service.h"

#include "interpreter.h"
#include "remotecontroladaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace vorlix {

RemoteControlService::RemoteControlService(Interpreter &interpreter, QObject *parent)
    : QObject(parent), m_interpreter(interpreter)
{
    // Parented to this object, which therefore deletes it.
    new RemoteControlAdaptor(this);
    connect(&m_interpreter, &Interpreter::itemChanged, this, &RemoteControlService::relay);
}

void RemoteControlService::Execute(const QString &command)
{
    m_executing = true;
    const CommandResult result = m_interpreter.execute(command);
    m_executing = false;
    if (calledFromDBus()) {
        // Stops Qt from sending its own reply when the slot returns, which would come after the
        // signals below.
        setDelayedReply(true);
        const QDBusMessage reply = result.accepted
            ? message().createReply()
            : message().createErrorReply(QStringLiteral("Vorlix.Error.Refused"), result.message);
        connection().send(reply);
    }
    // The caller has its answer; now tell the subscribers, "Status" last.
    const auto held = std::exchange(m_held, {});
    for (const auto &[item, value] : held)
        emit ItemChanged(item, value);
}

QString RemoteControlService::Request(const QString &item)
{
    if (const auto value = m_interpreter.item(item))
        return *value;
    sendErrorReply(QStringLiteral("Vorlix.Error.UnknownItem"),
                   QStringLiteral("The viewer has no item \"%1\"").arg(item));
    return {};
}

void RemoteControlService::relay(const QString &item, const QString &value)
{
    if (m_executing)
        m_held.append({item, value});
    else
        emit ItemChanged(item, value);
}

} // namespace vorlix
