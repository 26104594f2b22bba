#pragma once
// The customer lookups with a walk-in customer: a list of the registered customers beside the data of a
// customer who is not registered, which can be registered on the spot. "&OK" writes the choice into the
// counter-sale screen or the order that the lookup serves.
#include "platform/vcl/Form.h"

#include <QPointer>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TwwDBGrid;
}

namespace masterdata {

class PesquisaNome;

// What sets one member of the family apart.
struct MembroConsCli {
    QString classe;
    QString titulo = QStringLiteral("Consulta a Clientes");
    QStringList colunas;         // list columns
    bool doisDocumentos = false; // "CPF:" and "CNPJ:"; otherwise one "CPF/CGC:"
    bool porConsulta = false;    // its own query with the two-step Enter, not the shared table
    QStringList telasPedido;     // the order screens served; empty: the main form's orders
    QStringList telasCupom;      // the counter-sale screens served; empty: by the edition
};

class TF_ConsClientes : public vcl::TForm {
    Q_OBJECT
public:
    explicit TF_ConsClientes(QWidget* owner);
    ~TF_ConsClientes() override;

    const MembroConsCli& Membro() const { return m_m; }
    // The last model lookup created: the counter-sale screens read its walk-in fields after it closed.
    static TF_ConsClientes* Ultima();

    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QLineEdit* Localizar1 = nullptr;
    QLineEdit* Codigo1 = nullptr;
    QLineEdit* Nome1 = nullptr;
    QLineEdit* Endereco1 = nullptr;
    QLineEdit* Cidade1 = nullptr;
    QLineEdit* Uf1 = nullptr;
    QLineEdit* Cep1 = nullptr;
    QLineEdit* Cpf1 = nullptr;
    QLineEdit* Edit1 = nullptr; // "CNPJ:" of the model only
    QLineEdit* IE1 = nullptr;
    QLineEdit* Telefone1 = nullptr;
    QRadioButton* Gravar = nullptr;
    QPushButton* BTOK = nullptr;
    bde::DataSource* DataSource1 = nullptr;
    PesquisaNome* Lista = nullptr; // the query-based member's list

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BTOKClick();

protected:
    TF_ConsClientes(QWidget* owner, MembroConsCli membro);

private:
    bde::Table* clientes() const;
    void procura(const QString& texto);
    void limpaAvulso();
    bool registraAvulso();
    void servePedido();
    void serveCupom();
    void escolhido(QString& codigo, QString& nome) const;

    MembroConsCli m_m;
    bool m_gravou = false;
    bool m_vemDeGravar = false;
};

// The field of the customer or order table that a typed document belongs in: "CPF" for eleven digits,
// "CGC" for fourteen, otherwise `padrao` (the field it was typed in).
QString CampoDoDocumento(const QString& documento, const QString& padrao);
// The counter-sale screen of the edition (Versoes).
QStringList TelasCupomDaEdicao();

} // namespace masterdata
