#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// The row counters of one data-access operation, or of a batch merged from
// several. Listeners decide from them whether a screen has to refill.
class DAOResult
{
    Q_GADGET
    Q_PROPERTY(int rowsAffected MEMBER rowsAffected)
    Q_PROPERTY(int rowsCreated MEMBER rowsCreated)
    Q_PROPERTY(int rowsUpdated MEMBER rowsUpdated)
    Q_PROPERTY(int rowsDeleted MEMBER rowsDeleted)
    Q_PROPERTY(int rowsProcessed MEMBER rowsProcessed)

public:
    static inline const QString CREATE = QStringLiteral("create");
    static inline const QString UPDATE = QStringLiteral("update");
    static inline const QString DELETE = QStringLiteral("delete");

    // What one executed statement reported.
    struct StatementResult
    {
        int rowsAffected = 0;
        QVariant lastInsertId;
    };

    DAOResult() = default;
    // Counts one statement of the given kind ("create", "update" or "delete").
    DAOResult(const QString &kind, const StatementResult &result);

    // Adds the other result's counters and takes its last statement result.
    void merge(const DAOResult &other);

    const std::optional<StatementResult> &lastResult() const { return m_lastResult; }

    int rowsAffected = 0;
    int rowsCreated = 0;
    int rowsUpdated = 0;
    int rowsDeleted = 0;
    int rowsProcessed = 0;

private:
    std::optional<StatementResult> m_lastResult;
};

Q_DECLARE_METATYPE(DAOResult)
