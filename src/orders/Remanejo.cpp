#include "Remanejo.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace orders {

namespace {

const QString kTabelaTroca = QStringLiteral("09"); // goods given free: never rearranged
// The substitute code that makes a row a cancel instead of a swap. A blank TROCA pads to this same
// value, so leaving it empty cancels too.
const QString kCancela = QStringLiteral("000000");

void abreTabelaRemanejo(bde::Table& t, const QString& tabela) {
    t.SetDatabaseName(QStringLiteral("KALMIRO"));
    t.SetTableName(tabela);
    t.Open();
}

qint64 dezMilRemanejo(double v) {
    return std::llround(v * 10000.0);
}

double deDezMil(qint64 v) {
    return double(v) / 10000.0;
}

// Pads on the left and never cuts: "12" gives "000012", an empty code "000000", and a code longer
// than six characters stays whole.
QString seisDigitos(const QString& codigo) {
    return codigo.trimmed().rightJustified(6, QLatin1Char('0'));
}

QString campo(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString().trimmed();
}

// A line of the load holding the product a row takes from.
struct LinhaDaCarga {
    qint64 id = 0;
    QString pedido;
    QString tabela;
    qint64 quantidade = 0; // ten-thousandths
    double unitario = 0;
};

void gravaQuantidade(bde::Table& itens, qint64 quantidade, double unitario) {
    itens.Edit();
    itens.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(deDezMil(quantidade));
    itens.FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(deDezMil(quantidade) * unitario);
    itens.Post();
}

// The quantity rounds to no unit (half to even, as the old arithmetic rounded).
bool zerada(qint64 quantidade) {
    // 0.5 counts as zero and 0.6 does not, so a cancelled line left with half a unit is deleted.
    return std::nearbyint(deDezMil(quantidade)) == 0;
}

// One run over one load. It borrows the form's open tables, so it must not outlive the form, and
// it relies on AjustaCarga's transaction to undo a run that fails midway.
class Remanejamento {
public:
    Remanejamento(qint64 carga, TFRemanejo& tela)
        : m_carga(carga), m_itens(*tela.Itens), m_troca(*tela.ItensAnt), m_pedidos(*tela.Pedidos),
          m_todos(*tela.TodosItens) {
        // These indexes carry the key searches below: SetRange and FindKey take their values in
        // this field order. m_itens gets its index in linhasDe.
        m_troca.SetIndexFieldNames(QStringLiteral("PEDIDO;COD_PRODUTO"));
        m_pedidos.SetIndexFieldNames(QStringLiteral("CODIGO;CARGA"));
        m_todos.SetIndexFieldNames(QStringLiteral("PEDIDO;CARGA"));
        abreTabelaRemanejo(m_produtos, QStringLiteral("ACADPROD.DB"));
    }

    // Shares one row out over the lines of produto. With lines of 3, 4 and 5 units and 10 to
    // cancel, the shares are 2.5, 3.3 and 4.2, taken as 2, 3 and 4; each line keeps 1, and the
    // unit still missing comes off the last line, which then reaches zero and is deleted.
    void aplica(const QString& produto, const QString& troca, qint64 quantidade) {
        std::vector<LinhaDaCarga> linhas = linhasDe(produto);
        qint64 total = 0;
        for (const LinhaDaCarga& l : linhas)
            total += l.quantidade;
        // Nothing of the product in the load (or lines already emptied): there is nothing to share.
        if (linhas.empty() || total <= 0) return;
        const bool cancela = troca == kCancela;
        const QString nomeTroca =
            cancela ? QString()
                    : m_produtos.Lookup(QStringLiteral("CODIGO"), {troca}, QStringLiteral("NOME")).toString();
        // Taken so far; it caps the later shares. Three lines of 10 with 8 to take come to 2.67
        // each, rounded up to 3, so the third gives the remaining 2.
        qint64 somadas = 0;
        qint64 ultimaRestante = 0;
        for (const LinhaDaCarga& l : linhas) {
            const qint64 parte = ParteDaLinha(quantidade, l.quantidade, total);
            qint64 tirada = somadas + parte > quantidade ? quantidade - somadas : parte;
            // A line never gives more than it holds, nor less than nothing.
            tirada = qBound<qint64>(0, tirada, l.quantidade);
            somadas += tirada;
            const qint64 resta = l.quantidade - tirada;
            // linhasDe left the cursor past its range and a delete shifts the rows, hence the
            // return by id.
            if (!m_itens.GotoRowId(l.id)) continue;
            // A swap keeps its line even at zero quantity; a cancel deletes it.
            if (cancela && zerada(resta)) {
                m_itens.Delete();
                continue;
            }
            gravaQuantidade(m_itens, resta, l.unitario);
            ultimaRestante = l.id;
            if (!cancela && tirada > 0) recebeTroca(l, troca, nomeTroca, tirada);
        }
        // A cancel takes what the rounding left from the last line still standing.
        if (cancela && somadas < quantidade && ultimaRestante && m_itens.GotoRowId(ultimaRestante)) {
            // Read again from the table, since the loop has already reduced this line and the
            // figure gathered at the start is old. qMin stops at what the line still holds.
            const qint64 q = dezMilRemanejo(m_itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
            const qint64 resta = q - qMin(quantidade - somadas, q);
            if (zerada(resta)) {
                m_itens.Delete();
            } else {
                gravaQuantidade(m_itens, resta, m_itens.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat());
            }
        }
    }

    // Each order of the load: the sum of its own lines (its code in this load) less its discount.
    void totaliza() {
        // The codes are copied out and the query closed before the orders are edited, so that
        // posting to ACADPEDD happens with no result set of it still open here.
        bde::Query q;
        q.SetDatabaseName(QStringLiteral("KALMIRO"));
        q.SetSQL(QStringLiteral("SELECT CODIGO FROM ACADPEDD WHERE CARGA = :vCarga"));
        q.ParamByName(QStringLiteral("vCarga")).SetAsInteger(m_carga);
        q.Open();
        QStringList codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos << q.FieldByName(QStringLiteral("CODIGO")).AsString();
        q.Close();
        bde::Table& pedidos = m_pedidos;
        bde::Table& itens = m_todos;
        for (const QString& codigo : codigos) {
            double soma = 0;
            // Both ends of the range are the same key, which picks the lines of this order in this
            // load, those of kTabelaTroca included.
            itens.SetRange({codigo, m_carga}, {codigo, m_carga});
            for (itens.First(); !itens.Eof(); itens.Next())
                soma += itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat();
            if (!pedidos.FindKey({codigo, m_carga})) continue;
            pedidos.Edit();
            pedidos.FieldByName(QStringLiteral("VLR_TOTAL"))
                .SetAsFloat(soma - pedidos.FieldByName(QStringLiteral("VL_DESC")).AsFloat());
            pedidos.Post();
        }
    }

private:
    // Takes a snapshot of the product's lines before anything is written: aplica needs the total
    // before the first share, and editing while walking the range would disturb the walk.
    std::vector<LinhaDaCarga> linhasDe(const QString& produto) {
        m_itens.SetIndexFieldNames(QStringLiteral("COD_PRODUTO"));
        m_itens.SetRange({produto}, {produto});
        std::vector<LinhaDaCarga> linhas;
        for (m_itens.First(); !m_itens.Eof(); m_itens.Next()) {
            // CARGA is read as a float, so it is compared in ten-thousandths, where a load of 12
            // is 120000.
            if (dezMilRemanejo(m_itens.FieldByName(QStringLiteral("CARGA")).AsFloat()) != m_carga * 10000)
                continue;
            if (campo(m_itens, "TBL_PRECO") == kTabelaTroca) continue;
            LinhaDaCarga l;
            l.id = m_itens.CurrentRow().id;
            l.pedido = m_itens.FieldByName(QStringLiteral("PEDIDO")).AsString();
            l.tabela = m_itens.FieldByName(QStringLiteral("TBL_PRECO")).AsString();
            l.quantidade = dezMilRemanejo(m_itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
            l.unitario = m_itens.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat();
            linhas.push_back(l);
        }
        return linhas;
    }

    // The substitute's line of the same order in this load (never a line of the goods given free): grown,
    // or added at the replaced line's price, table and load.
    void recebeTroca(const LinhaDaCarga& l, const QString& troca, const QString& nome, qint64 tirada) {
        // Goes through m_troca because m_itens must keep the range of the product being replaced
        // while aplica is still looping.
        m_troca.SetRange({l.pedido, troca}, {l.pedido, troca});
        for (m_troca.First(); !m_troca.Eof(); m_troca.Next()) {
            if (dezMilRemanejo(m_troca.FieldByName(QStringLiteral("CARGA")).AsFloat()) != m_carga * 10000 ||
                campo(m_troca, "TBL_PRECO") == kTabelaTroca)
                continue;
            const qint64 nova =
                dezMilRemanejo(m_troca.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()) + tirada;
            m_troca.Edit();
            m_troca.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(deDezMil(nova));
            // Priced at the replaced line's price, also a line this same run added.
            m_troca.FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(deDezMil(nova) * l.unitario);
            m_troca.Post();
            return;
        }
        m_troca.Append();
        m_troca.FieldByName(QStringLiteral("PEDIDO")).SetAsString(l.pedido);
        m_troca.FieldByName(QStringLiteral("CARGA")).SetAsFloat(double(m_carga));
        m_troca.FieldByName(QStringLiteral("TBL_PRECO")).SetAsString(l.tabela);
        m_troca.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(troca);
        m_troca.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(nome);
        m_troca.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(deDezMil(tirada));
        m_troca.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(l.unitario);
        m_troca.FieldByName(QStringLiteral("VL_TOTAL")).SetAsFloat(deDezMil(tirada) * l.unitario);
        m_troca.Post();
    }

    qint64 m_carga;
    bde::Table& m_itens;
    bde::Table& m_troca;
    bde::Table& m_pedidos;
    bde::Table& m_todos;
    bde::Table m_produtos;
};

} // namespace

// Rounds twice, to the nearest tenth and then to whole units, so 2.5 gives 2, 2.6 gives 3, and
// 2.55 also gives 3 because it first becomes 2.6. The result is a whole number of units, still in
// ten-thousandths, and may exceed what the line holds or what is left to take; aplica caps it.
qint64 ParteDaLinha(qint64 quantidade, qint64 daLinha, qint64 total) {
    if (total <= 0 || quantidade <= 0 || daLinha <= 0) return 0;
    // Tenths of a unit, rounded half up: quantity x line / total is in ten-thousandths.
    const __int128 num = __int128(quantidade) * daLinha;
    // The product needs 128 bits: two quantities of 400,000 units are 4,000,000,000 each here, and
    // multiplied they pass the range of a qint64. A tenth of a unit is 1000 ten-thousandths, hence
    // the factor.
    const __int128 den = __int128(total) * 1000;
    // This is floor(x + 1/2) in integers, which is half up because the guard has ruled out
    // negatives.
    const qint64 decimos = qint64((2 * num + den) / (2 * den));
    return (decimos / 10 + (decimos % 10 >= 6 ? 1 : 0)) * 10000;
}

// Each row reads the lines afresh, so it sees what earlier rows did: after A is swapped for B, a
// later row for B also takes from the lines that just grew. The CODIGO index fixes that order.
void TFRemanejo::AjustaCarga(qint64 carga) {
    Remanejo->SetIndexFieldNames(QStringLiteral("CODIGO"));
    bde::Transaction t(*Remanejo->database());
    Remanejamento r(carga, *this);
    for (Remanejo->First(); !Remanejo->Eof(); Remanejo->Next())
        r.aplica(seisDigitos(campo(*Remanejo, "PRODUTO")), seisDigitos(campo(*Remanejo, "TROCA")),
                 dezMilRemanejo(Remanejo->FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()));
    r.totaliza();
    t.commit();
}

TFRemanejo::TFRemanejo(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TFRemanejo"));
    SetCaption(QStringLiteral("Remanejo de Cargas"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);

    Remanejo = new bde::Table(this);
    Remanejo->setObjectName(QStringLiteral("Remanejo"));
    Remanejo->SetDatabaseName(QStringLiteral("KALMIRO"));
    Remanejo->SetTableName(QStringLiteral("REMANEJO.db"));
    Remanejo->BeforePost = [](bde::Table& t) {
        for (const char* nome : {"PRODUTO", "TROCA"}) {
            bde::Field& f = t.FieldByName(QLatin1String(nome));
            f.SetAsString(seisDigitos(f.AsString()));
        }
    };
    Remanejo->Open();
    auto tabela = [this](const char* nome, const QString& arquivo) {
        auto* t = new bde::Table(this);
        t->setObjectName(QLatin1String(nome));
        abreTabelaRemanejo(*t, arquivo);
        return t;
    };
    Pedidos = tabela("Pedidos", QStringLiteral("ACADPEDD.DB"));
    Itens = tabela("Itens", QStringLiteral("PEDDITEM.DB"));
    ItensAnt = tabela("ItensAnt", QStringLiteral("PEDDITEM.DB"));
    TodosItens = tabela("TodosItens", QStringLiteral("PEDDITEM.DB"));
    DataSource1 = new bde::DataSource(this);
    DataSource1->SetDataSet(Remanejo);

    auto* grupoCarga = new QGroupBox(QStringLiteral("Carga..."), this);
    carga = new QLineEdit(grupoCarga);
    carga->setObjectName(QStringLiteral("carga"));
    carga->setMaxLength(9);
    carga->setFixedWidth(carga->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 14);
    BBtn_ajustar = new QPushButton(QStringLiteral("Ajustar"), grupoCarga);
    BBtn_ajustar->setObjectName(QStringLiteral("BBtn_ajustar"));
    BBtn_ajustar->setAutoDefault(false);
    auto* h = new QHBoxLayout(grupoCarga);
    h->addWidget(carga);
    h->addStretch();
    h->addWidget(BBtn_ajustar);

    auto* grupoProdutos = new QGroupBox(QStringLiteral("Produtos..."), this);
    DBGrid1 = new vcl::TwwDBGrid(grupoProdutos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetColumns({
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 8},
        {QStringLiteral("TROCA"), QStringLiteral("Troca"), 8},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 12},
    });
    DBGrid1->SetDataSource(DataSource1);
    auto* g = new QVBoxLayout(grupoProdutos);
    g->addWidget(DBGrid1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(grupoCarga);
    v->addWidget(grupoProdutos, 1);
    resize(qMax(sizeHint().width(), 380), 320);

    setTabOrder(carga, DBGrid1);
    setTabOrder(DBGrid1, BBtn_ajustar);
    DBGrid1->OnExit = [this] { DBGrid1Exit(); };
    connect(BBtn_ajustar, &QPushButton::clicked, this, &TFRemanejo::BBtn_ajustarClick);
}

TFRemanejo::~TFRemanejo() = default;

void TFRemanejo::DBGrid1Exit() {
    try {
        // A new row nobody typed in is dropped, never stored blank.
        if (Remanejo->State() == bde::DataSetState::Insert && !Remanejo->Modified()) {
            Remanejo->Cancel();
            return;
        }
        // An unedited current row is put into edit so that Post runs BeforePost and pads its
        // codes.
        if (Remanejo->State() == bde::DataSetState::Browse && !Remanejo->IsEmpty()) Remanejo->Edit();
        if (Remanejo->State() == bde::DataSetState::Edit || Remanejo->State() == bde::DataSetState::Insert)
            Remanejo->Post();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

void TFRemanejo::BBtn_ajustarClick() {
    // The load is a whole number, bound as a value, never text put into a filter.
    const QString digitada = carga->text().trimmed();
    bool numero = false;
    const qint64 n = digitada.toLongLong(&numero);
    if (!numero || n < 0) {
        vcl::MessageDlg(QStringLiteral("Informe o Número da Carga (somente algarismos)."), vcl::mtWarning,
                        vcl::mbOK);
        carga->setFocus();
        return;
    }
    // A row still being typed has to be posted before AjustaCarga walks the table.
    DBGrid1Exit();
    try {
        AjustaCarga(n);
    } catch (const bde::EDatabaseError& e) {
        // Rolled back whole: a row left half edited is dropped.
        for (bde::Table* t : {Pedidos, Itens, ItensAnt, TodosItens})
            if (t->State() != bde::DataSetState::Browse) t->Cancel();
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        return;
    }
    Close();
}

} // namespace orders
