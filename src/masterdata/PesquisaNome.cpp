#include "PesquisaNome.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Form.h"

#include <QLineEdit>

namespace masterdata {

PesquisaNome::PesquisaNome(const QString& tabela, QObject* parent) : QObject(parent), m_tabela(tabela) {
    Fonte = new bde::DataSource(this);
    Tabela = new bde::Table(this);
    Tabela->SetTableName(tabela + QStringLiteral(".DB"));
    Consulta = new bde::Query(this);
}

void PesquisaNome::Todos(const QString& indice) {
    Consulta->Close();
    if (!Tabela->Active()) Tabela->Open();
    if (Tabela->IndexName() != indice) Tabela->SetIndexName(indice);
    Tabela->Refresh();
    Tabela->First();
    Fonte->SetDataSet(Tabela);
}

void PesquisaNome::Contendo(const QString& texto, const QString& ordem) {
    Consulta->Close();
    // The statement is rebuilt only when the order changes or none is set yet; otherwise just the
    // bound text differs. The table name and the order are pasted into the SQL, since a parameter
    // can stand only for a value there.
    if (m_ordem != ordem || Consulta->SQL().isEmpty()) {
        m_ordem = ordem;
        Consulta->SetSQL(
            QStringLiteral("SELECT * FROM %1 WHERE NOME LIKE :Nome ORDER BY %2").arg(m_tabela, ordem));
    }
    Consulta->ParamByName(QStringLiteral("Nome")).SetAsString(QLatin1Char('%') + texto + QLatin1Char('%'));
    Consulta->Open();
    Fonte->SetDataSet(Consulta);
}

bde::Table* PesquisaNome::Atual() const {
    return Fonte->DataSet();
}

QString PesquisaNome::Valor(const QString& campo) const {
    bde::Table* t = Atual();
    if (!t || !t->Active() || t->IsEmpty()) return {};
    return t->FieldByName(campo).AsString();
}

void PesquisaNome::Liga(vcl::TForm* tela, QLineEdit* campo, std::function<QString()> ordem,
                        std::function<void()> confirma, bool mudancaLimpa) {
    if (mudancaLimpa) connect(campo, &QLineEdit::textChanged, this, [this] { Pesquisou = false; });
    tela->OnKeyDown(campo, [this, campo, ordem, confirma](int& key, Qt::KeyboardModifiers) {
        bde::Table* t = Atual();
        switch (key) {
        case Qt::Key_Escape:
            key = 0;
            // The CODIGO order is the primary key, asked for with an empty index name; another
            // order passes its own name as the index.
            Todos(ordem() == QLatin1String("CODIGO") ? QString() : ordem());
            Pesquisou = false;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            key = 0;
            if (!Pesquisou) {
                Contendo(campo->text(), ordem());
                campo->selectAll();
                Pesquisou = true;
            } else {
                // Cleared before the callback, so the Enter after a confirmation starts a new
                // search.
                Pesquisou = false;
                confirma();
            }
            break;
        case Qt::Key_Up:
            key = 0;
            if (t && t->Active()) t->Prior();
            break;
        case Qt::Key_Down:
            key = 0;
            if (t && t->Active()) t->Next();
            break;
        default:
            break;
        }
    });
}

} // namespace masterdata
