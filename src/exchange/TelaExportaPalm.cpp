/*
 * Builds a fixed-width text file of customers, their open titles and recent sales, towns, products
 * and payment forms for one or two sellers, then hands it to the sender. BitBtn1Click settles
 * which codes stand in Vend1 and Vend2; geraArquivo opens the writer, runs the three exporters in
 * the order their records appear in the file, and commits only when they have all finished. The
 * seller codes travel through those two boxes, and the lines through Exporta, which must be
 * pointing at the writer while the exporters run. Linha lays out the padded records, each starting
 * with a three-letter type.
 */
#include "TelaExportaPalm.h"

#include "TelaExportacao.h"

#include "core/Auto0000.h"
#include "core/Enviar.h"
#include "core/Registry.h"
#include "core/controls/Feedback.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "reports/TabelasTrabalho.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace exchange {

namespace {

using reports::TextoCampo;

// A record's line, built in one buffer kept from line to line. Each field is filled to its width and never
// cut: a longer value moves every later field.
class Linha {
public:
    // Empties the buffer, so it has to open each record; without it the new fields would be added
    // to the previous line.
    Linha& tipo(const char* tipo) {
        m_texto.clear();
        m_texto += QLatin1String(tipo);
        return *this;
    }
    // Left-aligned field: the blanks follow the value, so "AB" in a width of 6 is followed by
    // four.
    Linha& esq(const QString& valor, int largura) {
        m_texto += valor;
        return brancos(largura - valor.size());
    }
    // Right-aligned field: the blanks go in first, so the order of these two appends is what sets
    // the alignment.
    Linha& dir(const QString& valor, int largura) {
        brancos(largura - valor.size());
        m_texto += valor;
        return *this;
    }
    Linha& esq(const bde::Table& t, const char* nome, int largura) { return esq(TextoCampo(t, nome), largura); }
    Linha& esq(const bde::Field& f, int largura) { return esq(f.AsString(), largura); }
    Linha& dir(const bde::Field& f, int largura) { return dir(f.AsString(), largura); }
    // Formats first and aligns after: 1234.5 with "###0.00" gives seven characters, which a width
    // of 10 precedes with three blanks.
    Linha& numero(const bde::Field& f, const QString& padrao, int largura) {
        return dir(rtl::FormatFloat(padrao, f.AsFloat()), largura);
    }
    // An invalid date becomes an empty text and so ten blanks, which keeps the later fields in
    // their columns.
    Linha& data(const bde::Field& f) { return esq(data(f.AsDate()), 10); }
    // Day after day the same few dates: each one's text is made once.
    const QString& data(const QDate& d) {
        // Returns a reference into the cache, or to the empty text. A later insertion may move the
        // cached entries, so a caller that keeps the value across other dates must copy it.
        if (!d.isValid()) return m_semData;
        auto it = m_datas.constFind(d);
        if (it == m_datas.constEnd()) it = m_datas.insert(d, rtl::DateToStr(d));
        return *it;
    }
    // Adds the value with no padding, for a last field of free length.
    Linha& texto(const QString& valor) {
        m_texto += valor;
        return *this;
    }
    // Refers to the shared buffer: the line must be written out before the next tipo() clears it.
    const QString& feita() const { return m_texto; }

private:
    Linha& brancos(qsizetype n) {
        // A value longer than its field gives a negative count, for instance 6 - 8 = -2; without
        // this test resize() would cut the end of the line.
        if (n > 0) m_texto.resize(m_texto.size() + n, QLatin1Char(' '));
        return *this;
    }
    QString m_texto;
    QHash<QDate, QString> m_datas;
    const QString m_semData;
};

const bde::Field& campo(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome));
}

// The patterns fix only the number of decimals, two or three; the field width comes from numero().
const QString kDuas = QStringLiteral("###0.00");
const QString kTres = QStringLiteral("###0.000");
const QString kDuasPro = QStringLiteral("#####0.00");
const QString kTresPro = QStringLiteral("#####0.000");

// A register read whole into memory, by code: the lookups of every record of the file.
QHash<QString, QStringList> cadastro(const char* tabela, std::initializer_list<const char*> campos) {
    // The values of a row stand in the order of campos, and a repeated CODIGO keeps the last row
    // read. Callers read the result with value(code).value(0), which yields an empty text for an
    // unknown code, so a missing entry becomes a blank field.
    bde::Table t;
    t.SetTableName(QLatin1String(tabela));
    t.Open();
    QHash<QString, QStringList> r;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList v;
        for (const char* c : campos)
            v << TextoCampo(t, c);
        r.insert(TextoCampo(t, "CODIGO"), v);
    }
    return r;
}

// The meter as each record is done, and the window's messages each time it moves (user input waits).
void avancaPalm(core::TNeatoMeter* medidor, int feitos, int total) {
    // Compares the meter before and after, so that a large table does not run the event loop once
    // per record. Leaving out user input keeps a second click on the button from starting another
    // export inside this one.
    const int antes = medidor->Completed();
    AvancaMedidor(medidor, feitos, total);
    if (medidor->Completed() != antes) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The seller pairs of the "Todos" run.
const QList<std::pair<const char*, const char*>> kPares = {
    {"000004", "000014"}, {"000007", "000017"}, {"000008", "000018"}};

} // namespace

// The widgets get this window as parent, directly or through the group box and layouts, and are
// destroyed with it.
TFExportaPalm::TFExportaPalm(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("FExportaPalm"));
    SetCaption(QStringLiteral("Atualização Notebook"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    setMinimumWidth(400);
    // Six characters is also the width zeros() fills to and the width of the seller codes in
    // kPares.
    auto vendedor = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(6);
        e->setFixedWidth(80);
        return e;
    };
    Vend1 = vendedor("Vend1");
    Vend2 = vendedor("Vend2");
    RadioGroup1 = new QGroupBox(QStringLiteral("Gerar Arquivos"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Individual = new QRadioButton(QStringLiteral("Individual"), RadioGroup1);
    Individual->setObjectName(QStringLiteral("Individual"));
    // One button is checked from the start, and the two exclude each other as children of the same
    // group, so BitBtn1Click needs to test only this one.
    Individual->setChecked(true);
    Todos = new QRadioButton(QStringLiteral("Todos"), RadioGroup1);
    Todos->setObjectName(QStringLiteral("Todos"));
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(Individual);
    radios->addWidget(Todos);
    BitBtn1 = new QPushButton(QStringLiteral("Exportar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    NeatoMeter1 = CriaMedidor(this, "NeatoMeter1");
    NeatoMeter2 = CriaMedidor(this, "NeatoMeter2");
    NeatoMeter3 = CriaMedidor(this, "NeatoMeter3");

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* codigos = new QVBoxLayout;
    codigos->addWidget(new QLabel(QStringLiteral("Código Vendedor"), this));
    auto* caixas = new QHBoxLayout;
    caixas->addWidget(Vend1);
    caixas->addWidget(Vend2);
    caixas->addStretch();
    codigos->addLayout(caixas);
    codigos->addStretch();
    topo->addLayout(codigos, 1);
    topo->addWidget(RadioGroup1);
    layout->addLayout(topo);
    layout->addWidget(new QLabel(QStringLiteral("Clientes"), this));
    layout->addWidget(NeatoMeter1);
    layout->addWidget(new QLabel(QStringLiteral("Produtos"), this));
    layout->addWidget(NeatoMeter2);
    layout->addWidget(new QLabel(QStringLiteral("Formas de Pagamento"), this));
    layout->addWidget(NeatoMeter3);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    layout->addLayout(botoes);

    SetasMovemFoco(this, Vend1);
    SetasMovemFoco(this, Vend2);
    OnExit(Vend1, [this] { Vend1Exit(); });
    OnExit(Vend2, [this] { Vend2Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// Pads on the left with zeros: "14" becomes "000014" and an empty box "000000". A text that
// already has six characters is unchanged.
void TFExportaPalm::zeros(QLineEdit* vendedor) {
    vendedor->setText(vendedor->text().rightJustified(6, QLatin1Char('0')));
}

// With Individual checked it exports the typed seller and asks before sending; otherwise it runs
// through kPares and sends each file without asking. The window closes at the end of either path,
// but stays open when a check or the writing of a file fails.
void TFExportaPalm::BitBtn1Click() {
    if (Individual->isChecked()) {
        // Leaving the empty box fills it with zeros: that is no seller given either.
        if (Vend1->text().isEmpty() || Vend1->text() == QLatin1String("000000")) {
            vcl::MessageDlg(QStringLiteral("Informe o Vendedor!"), vcl::mtWarning, vcl::mbOK);
            Vend1->setFocus();
            return;
        }
        bde::Table vendedores;
        vendedores.SetTableName(QStringLiteral("ACADVEND.DB"));
        vendedores.Open();
        // Checked before any file is written, so an unknown code leaves the existing data file as
        // it was.
        if (!vendedores.Locate(QStringLiteral("CODIGO"), {Vend1->text()})) {
            vcl::MessageDlg(QStringLiteral("Vendedor Não Cadastrado!"), vcl::mtWarning, vcl::mbOK);
            Vend1->setFocus();
            return;
        }
        // geraArquivo has already shown the reason for a false result, so nothing more is said
        // here.
        if (!geraArquivo()) return;
        if (vcl::MessageDlg(QStringLiteral("Transmitir Arquivo de Atualização ?"), vcl::mtConfirmation,
                            vcl::mbYesNo) == vcl::mrYes) {
            const win::StartResult r =
                core::EnviaArquivo(QStringLiteral("c:\\Sistema\\"),
                                   QStringLiteral("Dados") + Vend1->text() + QStringLiteral(".txt"));
            if (!r.ok) vcl::MessageDlg(r.message, vcl::mtWarning, vcl::mbOK);
        }
        Close();
        return;
    }
    win::StartResult anterior;
    bool enviando = true;
    for (const auto& [v1, v2] : kPares) {
        // The pair goes through the boxes because the exporters and the file name read the codes
        // from there. The file is named after the first code only: the pair 000004 and 000014 goes
        // into Dados000004.txt, with the customers of both.
        Vend1->setText(QLatin1String(v1));
        Vend2->setText(QLatin1String(v2));
        // A file that cannot be written ends the whole run; those of the earlier pairs are already
        // committed and remain.
        if (!geraArquivo()) return;
        if (!enviando) continue;
        // The sender reads the list after it starts: the next list waits for it to end.
        core::AguardaEnvio(anterior);
        anterior = core::EnviaArquivo(QStringLiteral("c:\\Sistema\\"),
                                      QStringLiteral("Dados") + Vend1->text() + QStringLiteral(".txt"));
        if (!anterior.ok) {
            // Said once; the data files of the other pairs are still written.
            vcl::MessageDlg(anterior.message, vcl::mtWarning, vcl::mbOK);
            enviando = false;
        }
    }
    Close();
}

// With no writer set the line is dropped. Returning the object lets calls be chained.
TFExportaPalm::ArquivoDados& TFExportaPalm::ArquivoDados::operator<<(const QString& linha) {
    if (arquivo) arquivo->line(linha);
    return *this;
}

// Writes the whole file for the codes in the boxes and returns true only once it has been
// committed. Failures it detects itself are shown here; an exception from an exporter passes on to
// the caller.
bool TFExportaPalm::geraArquivo() {
    const QString vendedor = Vend1->text();
    const QString nome = QStringLiteral("C:\\Sistema\\Dados") + vendedor + QStringLiteral(".txt");
    // The code becomes part of the file's name: none that leads elsewhere.
    if (vendedor.contains(QLatin1Char('\\')) || vendedor.contains(QLatin1Char('/')) ||
        vendedor.contains(QLatin1Char(':')) || vendedor.contains(QStringLiteral(".."))) {
        vcl::MessageDlg(QStringLiteral("Arquivo Não Gerado: ") + nome, vcl::mtWarning, vcl::mbOK);
        return false;
    }
    // The lines go to the file as they are made; it replaces the old one whole at the end.
    win::TextFileWriter arquivo(win::mapPath(nome));
    // Exporta holds a plain pointer to a local object, so it has to be cleared on every way out,
    // or it would point to a writer that no longer exists.
    Exporta.arquivo = &arquivo;
    try {
        ExportaClientes();
        ExportaProdutos();
        ExportaFormas();
    } catch (...) {
        Exporta.arquivo = nullptr;
        // Rethrown after the pointer is cleared, which also skips the commit: a half-made list
        // does not replace the previous file.
        throw;
    }
    Exporta.arquivo = nullptr;
    QString erro;
    if (arquivo.commit(&erro)) return true;
    vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
    return false;
}

// Each customer gives one CLI line, then a CTA line per open title, then a VEN line per sale
// followed directly by its ITE lines. The CID lines come last, after all customers.
void TFExportaPalm::ExportaClientes() {
    const QHash<QString, QStringList> pracas = cadastro("ACADPRAC.DB", {"NOME"});
    const QHash<QString, QStringList> atividades = cadastro("ACADATIV.DB", {"DESCRICAO"});
    const QHash<QString, QStringList> formas = cadastro("ACADFPGT.DB", {"NOME"});
    const QHash<QString, QStringList> grupos = cadastro("ACADGPRD.DB", {"DESCRICAO"});

    // Cursors of their own, the sellers and the day bound: the main form's customer table is left as it was.
    bde::Query clientes;
    // CODIGO after NOME gives customers of equal name a fixed order from run to run.
    clientes.SetSQL(
        QStringLiteral("SELECT * FROM ACADCLIE WHERE VENDEDOR=:v1 OR VENDEDOR=:v2 ORDER BY NOME, CODIGO"));
    clientes.ParamByName(QStringLiteral("v1")).SetAsString(Vend1->text());
    // With the second box empty both parameters hold the same code, so the OR selects a single
    // seller's customers.
    clientes.ParamByName(QStringLiteral("v2"))
        .SetAsString(Vend2->text().isEmpty() ? Vend1->text() : Vend2->text());
    clientes.Open();
    // Per customer its open titles, its recent sales, and the items of those sales in one walk beside them
    // (in the sales' order): a statement per customer, not one per sale.
    bde::Query contas;
    contas.SetSQL(QStringLiteral(
        "SELECT CONTROLE, NRO_NOTA, DOCUMENTO, DAT_NOTA, VENCTO, VALOR, VL_PAGTO, VL_SALDO FROM CTARECEB "
        "WHERE COD_CLIENTE=:c AND VL_SALDO>0 ORDER BY CONTROLE, DOCUMENTO"));
    bde::Query vendas;
    vendas.SetSQL(
        QStringLiteral("SELECT CONTROLE, NRO_NOTA, DT_EMISS, FPAGTO, VL_DESC, TOT_NOTA FROM VENDDEVO "
                       "WHERE COD_CLIENTE=:c AND DT_EMISS>=:d ORDER BY CONTROLE"));
    bde::Query itens;
    // The conditions must stay the same as in the sales query, and CONTROLE must stay the first
    // sort key: the walk below matches the two results by position.
    itens.SetSQL(QStringLiteral(
        "SELECT i.CONTROLE, i.COD_PRODUTO, i.QUANTIDADE, i.VL_UNITARIO, i.VL_TOTAL, i.PERC_DESC, i.VL_DESC "
        "FROM VENDITEM i, VENDDEVO v WHERE v.CONTROLE = i.CONTROLE AND v.COD_CLIENTE=:c AND v.DT_EMISS>=:d "
        "ORDER BY i.CONTROLE, i.SEQ_PRODUTO, i.COD_PRODUTO"));
    // Left on the index it opens with, because FindKey searches the current index and is given a
    // product code below.
    bde::Table produtos;
    produtos.SetTableName(QStringLiteral("ACADPROD.DB"));
    produtos.Open();
    // The bound itself is included: on 30 June 2024 it is 2 January 2024.
    const QDate desde = win::Clock::today().addDays(-180);

    // The towns of this run, in the order first met.
    QStringList cidades;
    // The set answers whether a town was already met, while the list keeps the order that a set
    // would lose.
    QSet<QString> vistas;
    const int total = clientes.RecordCount();
    NeatoMeter1->SetCompleted(0);
    int feitos = 0;
    Linha l;
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        const QString codigo = TextoCampo(clientes, "CODIGO");
        const QString cgc = TextoCampo(clientes, "CGC");
        // A CGC that is empty or begins with a blank counts as absent. The choice decides two
        // fields together: CGC with INSCRICAO, or CPF with CI, so the two documents come from the
        // same kind of customer.
        const bool comCgc = !cgc.isEmpty() && cgc.at(0) != QLatin1Char(' ');
        const QString avalista = TextoCampo(clientes, "AVALISTA");
        // With the type in columns 1 to 3, the code fills columns 4 to 9 and NOME columns 10 to
        // 59.
        l.tipo("CLI").esq(codigo, 6).esq(clientes, "NOME", 50).esq(clientes, "ENDERECO", 50);
        l.esq(clientes, "BAIRRO", 30)
            .esq(clientes, "CIDADE", 40)
            .esq(clientes, "CEP", 10)
            .esq(clientes, "UF", 2);
        l.esq(clientes, "FONE", 20).esq(clientes, "FAX", 20).esq(clientes, "CELULAR", 20);
        l.esq(clientes, "EMAIL", 40).esq(comCgc ? cgc : TextoCampo(clientes, "CPF"), 20);
        l.esq(clientes, comCgc ? "INSCRICAO" : "CI", 20).esq(clientes, "CONTATO", 40);
        l.esq(clientes, "COMPLEMENTO", 20).esq(pracas.value(TextoCampo(clientes, "PRACA")).value(0), 40);
        l.esq(atividades.value(TextoCampo(clientes, "TIPO_ATIV")).value(0), 40).esq(clientes, "REF_COML", 40);
        l.esq(clientes, "REF_BANC", 40).esq(clientes, "OBS_SPC", 60);
        // The guarantor is the only field of the line without a fixed width, so it must stay last.
        // It begins at column 612 when no earlier field overflows, and an empty one is written as
        // a single blank.
        Exporta << l.texto(avalista.isEmpty() ? QStringLiteral(" ") : avalista).feita();

        // The query is prepared once outside the loop; it is closed here so that it can be opened
        // again with this customer's code.
        contas.Close();
        contas.ParamByName(QStringLiteral("c")).SetAsString(codigo);
        contas.Open();
        // The fields by name once per open, not once per value.
        const bde::Field &controleConta = campo(contas, "CONTROLE"), &notaConta = campo(contas, "NRO_NOTA"),
                         &documento = campo(contas, "DOCUMENTO"), &datNota = campo(contas, "DAT_NOTA"),
                         &vencto = campo(contas, "VENCTO"), &valor = campo(contas, "VALOR"),
                         &pago = campo(contas, "VL_PAGTO"), &saldo = campo(contas, "VL_SALDO");
        for (contas.First(); !contas.Eof(); contas.Next()) {
            l.tipo("CTA").dir(controleConta, 10).esq(notaConta, 6).esq(codigo, 6).esq(documento, 10);
            l.data(datNota).data(vencto).numero(valor, kDuas, 10).numero(pago, kDuas, 10);
            Exporta << l.numero(saldo, kDuas, 10).feita();
        }

        // Midnight, so that sales made at any hour of the first day are included.
        const QDateTime dia(desde, QTime(0, 0));
        // Both queries get the same customer and the same bound, so the items fetched belong to
        // the sales fetched.
        for (bde::Query* q : {&vendas, &itens}) {
            q->Close();
            q->ParamByName(QStringLiteral("c")).SetAsString(codigo);
            q->ParamByName(QStringLiteral("d")).SetAsDateTime(dia);
            q->Open();
        }
        const bde::Field &controleVenda = campo(vendas, "CONTROLE"), &notaVenda = campo(vendas, "NRO_NOTA"),
                         &emissaoVenda = campo(vendas, "DT_EMISS"), &forma = campo(vendas, "FPAGTO"),
                         &descontoVenda = campo(vendas, "VL_DESC"), &totalVenda = campo(vendas, "TOT_NOTA");
        const bde::Field &controleItem = campo(itens, "CONTROLE"), &produto = campo(itens, "COD_PRODUTO"),
                         &quantidade = campo(itens, "QUANTIDADE"), &unitario = campo(itens, "VL_UNITARIO"),
                         &totalItem = campo(itens, "VL_TOTAL"), &percentual = campo(itens, "PERC_DESC"),
                         &descontoItem = campo(itens, "VL_DESC");
        // Positioned once per customer and not once per sale: each sale continues where the one
        // before it stopped.
        itens.First();
        for (vendas.First(); !vendas.Eof(); vendas.Next()) {
            const QString controle = controleVenda.AsString();
            // This overload only returns the text and adds nothing to the line. It is copied
            // because the item lines below repeat it.
            const QString emissao = l.data(emissaoVenda.AsDate());
            l.tipo("VEN").dir(controle, 10).esq(codigo, 6).esq(notaVenda, 6).esq(emissao, 10);
            l.esq(formas.value(forma.AsString()).value(0), 40).numero(descontoVenda, kDuas, 10);
            Exporta << l.numero(totalVenda, kDuas, 10).feita();
            // Matched as a number, so differences in how the two queries' fields turn into text
            // play no part.
            const qint64 numero = controleVenda.AsLargeInt();
            int n = 0;
            // At the start of each sale the cursor stands on its first item, if it has one. With
            // sales 10, 11 and 12 and items of 10, 10 and 12, sale 10 takes two, sale 11 none and
            // sale 12 one. An item whose number no sale carries would hold the cursor there for
            // the rest of the customer.
            for (; !itens.Eof() && controleItem.AsLargeInt() == numero; itens.Next()) {
                const QString codigoProduto = produto.AsString();
                // The product by its key, on a cursor of its own.
                const bool achou = produtos.FindKey({codigoProduto});
                // The item number is counted here, from 1 within each sale, following the
                // SEQ_PRODUTO order; the stored sequence is not written.
                l.tipo("ITE").dir(controle, 10).dir(QString::number(++n), 6).esq(codigoProduto, 20);
                // The product cursor is read only after a successful search; for a code not found,
                // the name here and the group below go out blank, and the item is still written.
                l.esq(achou ? TextoCampo(produtos, "NOME") : QString(), 40);
                l.numero(quantidade, kTres, 10).numero(unitario, kDuas, 10).numero(totalItem, kDuas, 10);
                l.numero(percentual, kDuas, 10).numero(descontoItem, kDuas, 10).esq(emissao, 10).esq(codigo, 6);
                Exporta << l.esq(grupos.value(achou ? TextoCampo(produtos, "GRUPO") : QString()).value(0), 40)
                               .feita();
            }
        }
        const QString cidade = TextoCampo(clientes, "CIDADE");
        // Towns are compared by their exact text, so two spellings give two lines, and customers
        // without a town give one bare CID line.
        if (!vistas.contains(cidade)) {
            vistas.insert(cidade);
            cidades << cidade;
        }
        avancaPalm(NeatoMeter1, ++feitos, total);
    }
    for (const QString& cidade : cidades)
        Exporta << QStringLiteral("CID") + cidade;
}

// One PRO line per product, in order of name. Groups and suppliers are looked up in memory instead
// of searching a table for each product.
void TFExportaPalm::ExportaProdutos() {
    const QHash<QString, QStringList> grupos = cadastro("ACADGPRD.DB", {"DESCRICAO"});
    const QHash<QString, QStringList> fornecedores = cadastro("ACADFORN.DB", {"NOME"});
    bde::Table produtos;
    produtos.SetTableName(QStringLiteral("ACADPROD.DB"));
    produtos.Open();
    produtos.SetIndexFieldNames(QStringLiteral("NOME"));
    // Kept apart from grupos, which holds only texts, because the discount is formatted as a
    // number later.
    QHash<QString, double> descontos;
    {
        bde::Table g;
        g.SetTableName(QStringLiteral("ACADGPRD.DB"));
        g.Open();
        for (g.First(); !g.Eof(); g.Next())
            descontos.insert(TextoCampo(g, "CODIGO"), g.FieldByName(QStringLiteral("DESCONTO")).AsFloat());
    }
    const int total = produtos.RecordCount();
    NeatoMeter2->SetCompleted(0);
    int feitos = 0;
    Linha l;
    const bde::Field &ativo = campo(produtos, "MESES_GRNT"), &grupoProduto = campo(produtos, "GRUPO"),
                     &codigo = campo(produtos, "CODIGO"), &nome = campo(produtos, "NOME"),
                     &referencia = campo(produtos, "REFERENCIA"), &fornecedor = campo(produtos, "FORNECEDOR"),
                     &preco = campo(produtos, "PRECO_VEND"), &preco2 = campo(produtos, "PRECO_VEND2"),
                     &preco3 = campo(produtos, "PRECO_VEND3"), &saldo = campo(produtos, "SALDO_ATU"),
                     &saldo3 = campo(produtos, "SALDO_ATU3");
    for (produtos.First(); !produtos.Eof(); produtos.Next()) {
        // Products whose MESES_GRNT is exactly "I" are left out of the file.
        if (ativo.AsString() != QLatin1String("I")) {
            const QString grupo = grupoProduto.AsString();
            // Looked up with constFind to tell a group that is not registered from one whose
            // discount is zero; the former gets the literal text below.
            const auto desconto = descontos.constFind(grupo);
            l.tipo("PRO").esq(codigo, 20).esq(nome, 60).esq(referencia, 40).esq(grupos.value(grupo).value(0), 40);
            l.esq(fornecedores.value(fornecedor.AsString()).value(0), 40);
            l.dir(desconto == descontos.constEnd() ? QStringLiteral("0,00") : rtl::FormatFloat(kDuasPro, *desconto),
                  10);
            // Same width as the prices of the customer part, so a price takes ten columns in every
            // record type.
            l.numero(preco, kDuasPro, 10).numero(preco2, kDuasPro, 10).numero(preco3, kDuasPro, 10);
            Exporta << l.numero(saldo, kTresPro, 10).numero(saldo3, kTresPro, 10).feita();
        }
        // Outside the test, because the total counts the skipped products too and the meter would
        // otherwise stop short of its end.
        avancaPalm(NeatoMeter2, ++feitos, total);
    }
}

// Writes the payment forms in order of name, closing the file. The CODIGO written here is not on
// the VEN lines, which carry the form's name instead.
void TFExportaPalm::ExportaFormas() {
    bde::Table formas;
    formas.SetTableName(QStringLiteral("ACADFPGT.DB"));
    formas.Open();
    formas.SetIndexFieldNames(QStringLiteral("NOME"));
    const int total = formas.RecordCount();
    NeatoMeter3->SetCompleted(0);
    int feitos = 0;
    for (formas.First(); !formas.Eof(); formas.Next()) {
        // The temporary Linha lives until the end of the statement, long enough for the line to be
        // written from its buffer. Each record is 3 + 6 + 60 = 69 characters when no value
        // overflows.
        Exporta << Linha().tipo("FOR").esq(formas, "CODIGO", 6).esq(formas, "NOME", 60).feita();
        avancaPalm(NeatoMeter3, ++feitos, total);
    }
}

void RegistraExportaPalm() {
    // Registers the window under its class name with a function that creates it, so it can be
    // opened by name without the caller including this class.
    core::RegisterForm(QStringLiteral("TFExportaPalm"),
                       [](QWidget* owner) -> vcl::TForm* { return new TFExportaPalm(owner); });
}

} // namespace exchange
