#pragma once

#include "EInvoiceStore.h"
#include "core/Record.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The electronic invoice of a saved quote: the proposed number and today's date, the customer
// found on file (another can be chosen), how the invoice reaches them, the payment, the nature of
// exempt lines, the stamp duty, what the check finds as the user goes, and "Crea file".
class TfrmFatturaElettronica : public QDialog
{
    Q_OBJECT
public:
    struct Paths
    {
        QString customers; // Clienti.pro
        QString settings;  // Taccuino.ini
        QString outDir;    // FattureElettroniche
    };
    // The files of the program folder.
    static Paths programPaths();

    TfrmFatturaElettronica(const Record &quote, const Paths &paths, QWidget *parent = nullptr);

    // Shows the window modally for a stored quote.
    static void run(QWidget *parent, const Record &quote);

    // The customer card in use, if any.
    const std::optional<Record> &customer() const { return m_customer; }
    std::optional<qint64> customerPosition() const { return m_customerPosition; }
    // The problems listed, as shown.
    QStringList shownProblems() const;

public Q_SLOTS:
    void cmdCercaClienteClick();
    void cmdCreaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildInvoiceGroup();
    QWidget *buildCustomerGroup();
    QWidget *buildPaymentGroup();
    QWidget *buildExemptGroup();
    QWidget *buildProblemsGroup();
    void findCustomer();
    void setCustomer(qint64 position, const Record &card);
    void showCustomer();
    EInvoiceStore::Request request() const;
    void refreshProblems();
    void listProblems(const QList<EInvoice::Problem> &problems);
    void noteUnreadSettings(bool read, const QString &why);

    Record m_quote;
    Paths m_paths;
    std::optional<Record> m_customer;
    std::optional<qint64> m_customerPosition;
    QString m_customerError;
    QString m_proposedNumber;
    // Taccuino.ini could not be read: no number, transmission number or code is proposed.
    std::optional<QString> m_settingsUnread;
    bool m_unreadTold = false;
    bool m_refreshing = false;

    QLineEdit *txtNumero = nullptr;
    QLineEdit *txtData = nullptr;
    QLabel *lblProgressivo = nullptr;
    QLabel *lblCliente = nullptr;
    QPushButton *cmdCercaCliente = nullptr;
    QLineEdit *txtCodiceDest = nullptr;
    QLineEdit *txtPec = nullptr;
    QComboBox *cboModalita = nullptr;
    QComboBox *cboRegime = nullptr;
    QCheckBox *chkBollo = nullptr;
    QGroupBox *fraEsenti = nullptr;
    QComboBox *cboNatura = nullptr;
    QLineEdit *txtRiferimento = nullptr;
    QListWidget *lstProblemi = nullptr;
    QPushButton *cmdCrea = nullptr;
    QPushButton *cmdChiudi = nullptr;
};
