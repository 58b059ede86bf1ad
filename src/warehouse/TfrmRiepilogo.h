#pragma once

#include "services/lists/RecordListDialog.h"

class QLabel;

// The inventory list: the items of the chosen type (or all of them) with their cost, stock and
// value, the total value of the goods and the count; find in the list and print. A full-screen
// record list, built afresh each time it is shown, from the warehouse archive.
class TfrmRiepilogo : public RecordListDialog
{
    Q_OBJECT
public:
    TfrmRiepilogo(const QString &archivePath, const QString &type, QWidget *parent = nullptr);

    QStringList lines() const;

protected:
    void opening() override;
    void print() override;
    void done(int result) override;

private:
    void buildTypeRow();
    void buildTotal();

    QString m_path;
    QString m_type;
    QLabel *lblTipologia;
    QLabel *titTipologia;
    QLabel *infValore;
    QLabel *lblTotale;
};
