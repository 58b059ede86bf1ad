#pragma once

#include "ItemImport.h"
#include "services/lists/RecordListDialog.h"

// The item import window of a quote line: ten criteria on the first panel; on the second the
// sorted item list, the chosen item's details, the quantity to unload and the two imports. It
// hands back what goes into the quote line; the quote window applies it, and the quote is stored
// only by its own Save. The stock unload, when asked for, is written to the item archive at once.
class TfrmImportaMagazzino : public RecordListDialog
{
    Q_OBJECT
public:
    // `modeTag` is "pre_art_NN" for quote line NN; `quantity` goes into "Quantità da scaricare:".
    TfrmImportaMagazzino(const QString &archivePath, const QString &modeTag, const QString &quantity,
                         QWidget *parent = nullptr);

    // Shows the window modally; what goes into the quote line, or nothing.
    static std::optional<ItemImport::LineCopy> importInto(const QString &archivePath, const QString &modeTag,
                                                          const QString &quantity, QWidget *parent);

    const std::optional<ItemImport::LineCopy> &imported() const { return m_imported; }

public Q_SLOTS:
    void btnAggiornaClick();
    void btnNonAggiornareClick();

protected:
    void opening() override;

private:
    QWidget *buildImportArea();
    void lineChosen(const ListText::Line &line);
    bool hasChoice() const;
    void failAndClose();

    QString m_path;
    QLabel *lblCodice;
    QLabel *lblDescrizione;
    QLabel *lblGiacenza;
    QLabel *lblCosto;
    QLabel *lblValore;
    QLabel *lblPosizione;
    QLineEdit *txtQuant;
    QPushButton *btnNonAggiornare;
    QPushButton *btnAggiorna;
    std::optional<ItemImport::LineCopy> m_imported;
};
