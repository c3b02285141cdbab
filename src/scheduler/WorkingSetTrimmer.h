#pragma once

#include <QObject>
#include <QTimer>

// Hands the pages that start-up or a burst of work brought in back to the system once the
// program has been quiet for a while. Every call of Settle() restarts the wait, so a run of
// activity is trimmed once, after its end.
class WorkingSetTrimmer : public QObject {
    Q_OBJECT
public:
    explicit WorkingSetTrimmer(QObject* parent = nullptr);

    void Settle();

private:
    QTimer quiet_;
};
