/*
 * Builds the fixed-width SINTEGRA text file of a period's sales documents, shows it and saves it.
 * Button1Click checks the input and then runs Gera10, Gera11, Gera50 and Gera90 in that order,
 * each adding its records to m_registros. Gera50 leaves the number of documents in m_documentos
 * for the totals of Gera90, or a message in m_erro that stops the run before the file is written.
 * The small helpers above the form cut or pad each value to its exact width, so that every record
 * is 126 characters long.
 */
#include "Sintegra.h"

#include "core/Registry.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/RichView.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "reports/TabelasTrabalho.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace exchange {

namespace {

// Every occurrence of each of the characters taken out.
QString limpa(QString valor, const char* caracteres) {
    // For example "01310-100" with the characters "-." becomes "01310100".
    for (const char* c = caracteres; *c; ++c)
        valor.remove(QLatin1Char(*c));
    return valor;
}

// The value as the code page writes it, one character to a byte (a character the code page lacks is
// '?'), without control characters: a record is counted in the bytes of the file and never broken.
QString noCodigo(const QString& valor) {
    QString s = win::fromWestern(win::toWestern(valor));
    s.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return s;
}

// Every field is exactly its width: a longer value loses its last characters.
QString zerosAEsquerda(const QString& valor, int largura) {
    // The conversion comes before the padding, so the width counts what is really written. With
    // width 5, "123" gives "00123" and "1234567" is cut to "12345".
    return noCodigo(valor).rightJustified(largura, QLatin1Char('0'), true);
}
QString brancosADireita(const QString& valor, int largura) {
    // With width 5, "ABC" gives "ABC" and two blanks; an empty value gives five blanks, so a
    // missing text never shifts the fields after it.
    return noCodigo(valor).leftJustified(largura, QLatin1Char(' '), true);
}

// "dd/mm/yyyy" as yyyymmdd.
QString aaaammdd(const QString& data) {
    // "31/12/2024" is taken apart as "2024", "12" and "31" and gives "20241231". An empty date
    // gives eight blanks.
    return brancosADireita(data.mid(6, 4) + data.mid(3, 2) + data.left(2), 8);
}

// The amount as "00000000000.00" without its separator: 11 integer and 2 decimal digits.
QString valor13(double valor) {
    // 1234.5 is formatted as "00000001234,50" and written as "0000000123450". Gera50 checks the
    // amount with cabe first, because a longer number would lose its last digits here.
    return brancosADireita(rtl::FormatFloat(QStringLiteral("00000000000.00"), valor).remove(QLatin1Char(',')),
                           13);
}

QString aliquota4(double aliquota) {
    // Two integer and two decimal digits: 18 gives "1800" and 7 gives "0700". Rates from 100 up
    // are turned away in Gera50.
    return brancosADireita(rtl::FormatFloat(QStringLiteral("00.00"), aliquota).remove(QLatin1Char(',')), 4);
}

// An amount the record can hold: not below zero and within the digits of its field.
bool cabe(double valor, double limite) {
    // The upper limit is tested after rounding to cents, as the amount will be written:
    // 99999999999.996 rounds up to 100000000000.00 and is refused. The sign is tested before
    // rounding, so -0.001 is refused too, while zero passes.
    return rtl::Currency::fromDouble(valor) >= rtl::Currency() &&
           rtl::Currency::fromDouble(valor).roundToCents() < rtl::Currency::fromDouble(limite);
}

// The first three digits of the fiscal code, whatever its punctuation ("5.12.1" and "5121" give 512).
QString cfop3(const QString& cfop) {
    QString digitos;
    // isDigit also accepts the digits of other scripts; the test below 128 keeps only 0 to 9.
    for (QChar c : cfop)
        if (c.isDigit() && c.unicode() < 128) digitos += c;
    // A short code is filled with zeros on the left: "51" gives "051" and an empty one "000".
    return zerosAEsquerda(digitos.left(3), 3);
}

// Serves the query as well: Gera50 passes qry_vendas here as a bde::Table.
QString texto(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString();
}

// Records 10 and 90 both carry this field and must agree, so both take it from here.
QString cnpjDaFirma(const bde::Table& p) {
    return zerosAEsquerda(limpa(texto(p, "CGC"), "-./"), 14);
}
QString inscricaoDaFirma(const bde::Table& p) {
    return brancosADireita(limpa(texto(p, "INSCRICAO"), "-./"), 14);
}

// The CGC mask with nothing filled in, only its punctuation and blanks; Gera50 then turns to the
// CPF.
const QString kCgcVazio = QStringLiteral("  .   .   /    -");

} // namespace

TGeraSintegra::TGeraSintegra(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TGeraSintegra"));
    SetCaption(QStringLiteral("Arquivos - SINTEGRA"));
    SetPosition(vcl::poMainFormCenter);
    SetBorderStyle(vcl::bsSingle);
    SetBorderIcons(vcl::biSystemMenu);

    tbl_parametros = new bde::Table(this);
    tbl_parametros->SetDatabaseName(QStringLiteral("KALMIRO"));
    tbl_parametros->SetTableName(QStringLiteral("PARAMETR.DB"));
    qry_vendas = new bde::Query(this);
    qry_vendas->SetDatabaseName(QStringLiteral("KALMIRO"));
    tbl_itens = new bde::Table(this);
    tbl_itens->SetDatabaseName(QStringLiteral("KALMIRO"));
    tbl_itens->SetTableName(QStringLiteral("VENDITEM.DB"));
    // Gera50 sets its range on CONTROLE alone, which needs an index that begins with that field.
    tbl_itens->SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO"));
    tbl_clientes = new bde::Table(this);
    tbl_clientes->SetDatabaseName(QStringLiteral("KALMIRO"));
    tbl_clientes->SetTableName(QStringLiteral("ACADCLIE.DB"));

    const auto edit = [this](const char* nome, int maximo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(maximo);
        return e;
    };
    const auto data = [this](const char* nome) {
        auto* e = new vcl::TMaskEdit(this);
        e->setObjectName(QLatin1String(nome));
        // The "1" in the mask keeps the slashes in the text. aaaammdd and the file name cut day,
        // month and year out by position and depend on them.
        e->SetEditMask(QStringLiteral("99/99/9999;1;_"));
        e->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 16);
        return e;
    };
    DataI = data("DataI");
    DataF = data("DataF");
    // The limits of 34, 5 and 28 characters are the widths of these fields in record 11, so what
    // the user types there is not cut later. Estado is no field of that record.
    Logradouro = edit("Logradouro", 34);
    Nro = edit("Nro", 5);
    Cont = edit("Cont", 28);
    Estado = edit("Estado", 5);
    const int letra = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    Logradouro->setMinimumWidth(letra * 24);
    Cont->setMinimumWidth(letra * 20);
    Nro->setFixedWidth(letra * 5 + 12);
    Estado->setFixedWidth(letra * 5 + 12);
    CheckBox1 = new QCheckBox(QStringLiteral("Salvar no Disquete"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = new QPushButton(QStringLiteral("&Gerar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("&Sair"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    RichEdit1 = new vcl::TRichView(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->SetReadOnly(true);
    // It is looked at, not typed in: the arrows and Enter go round the fields and buttons only.
    RichEdit1->setFocusPolicy(Qt::ClickFocus);

    auto* campos = new QGridLayout;
    const auto rotulo = [this](const QString& t, QWidget* para) {
        auto* l = new QLabel(t, this);
        l->setBuddy(para);
        return l;
    };
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DataI);
    periodo->addWidget(new QLabel(QStringLiteral("á"), this));
    periodo->addWidget(DataF);
    periodo->addStretch();
    campos->addWidget(rotulo(QStringLiteral("Período"), DataI), 0, 0);
    campos->addLayout(periodo, 0, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Logradouro"), Logradouro), 1, 0);
    campos->addWidget(Logradouro, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Número"), Nro), 1, 2);
    campos->addWidget(Nro, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Contato"), Cont), 2, 0);
    campos->addWidget(Cont, 2, 1);
    campos->addWidget(rotulo(QStringLiteral("Estado"), Estado), 2, 2);
    campos->addWidget(Estado, 2, 3);
    campos->setColumnStretch(1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(CheckBox1);
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* vista = new QGroupBox(QStringLiteral("Visualização do Arquivo"), this);
    auto* vistaLayout = new QVBoxLayout(vista);
    vistaLayout->addWidget(RichEdit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(ProgressBar1);
    layout->addWidget(vista, 1);
    // Wide enough for a whole record in the view, where the screen allows.
    const int largura = RichEdit1->fontMetrics().horizontalAdvance(QString(128, QLatin1Char('0'))) + 70;
    // Without an owner the primary screen is used, and with no screen at all the wanted width is
    // taken unchecked.
    const QScreen* tela = owner ? owner->screen() : QGuiApplication::primaryScreen();
    resize(tela ? std::min(largura, tela->availableGeometry().width() - 40) : largura, 540);

    for (QWidget* w : std::initializer_list<QWidget*>{DataI, DataF, Logradouro, Nro, Cont, Estado})
        OnKeyDown(w, [this, w](int& key, Qt::KeyboardModifiers) { DataIKeyDown(w, key); });
    for (QPushButton* b : {Button1, Button2})
        OnKeyDown(b, [this, b](int& key, Qt::KeyboardModifiers) { Button1KeyDown(b, key); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TGeraSintegra::FormShow() {
    // A table that is already open is refreshed, so that changes made since the last showing are
    // seen.
    for (bde::Table* t : {tbl_parametros, tbl_itens, tbl_clientes}) {
        if (t->Active())
            t->Refresh();
        else
            t->Open();
    }
    DataI->setFocus();
}

// Enter and Down go to the next control, Up to the one before. The key is set to zero once used,
// so that the field does not act on it as well.
void TGeraSintegra::DataIKeyDown(QWidget* controle, int& key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        SelectNext(controle, true);
        key = 0;
    } else if (key == Qt::Key_Up) {
        SelectNext(controle, false);
        key = 0;
    }
}

void TGeraSintegra::Button1KeyDown(QWidget* botao, int& key) {
    // Enter clicks the button it is on before this is asked; only the arrows move.
    if (key == Qt::Key_Down) {
        SelectNext(botao, true);
        key = 0;
    } else if (key == Qt::Key_Up) {
        SelectNext(botao, false);
        key = 0;
    }
}

void TGeraSintegra::Button2Click() {
    Close();
}

void TGeraSintegra::Button1Click() {
    // Nothing is built or written from a period that is not one, nor to a name outside the folder.
    if (!reports::ConfirmaPeriodo(DataI, DataF)) return;
    // The text has two uses: Gera50 keeps only the customers of this state, and below it becomes
    // the extension of the file name. The second use is why path characters are refused.
    const QString estado = Estado->text();
    if (estado.contains(QLatin1Char('/')) || estado.contains(QLatin1Char('\\')) ||
        estado.contains(QLatin1String(".."))) {
        vcl::MessageDlg(QStringLiteral("Estado Inválido"), vcl::mtWarning, vcl::mbOK);
        Estado->setFocus();
        return;
    }
    RichEdit1->clear();
    m_registros.clear();
    // The firm's data go into records 10, 11 and 90, so they are read afresh before the first of
    // them is built.
    tbl_parametros->Refresh();
    Gera10();
    Gera11();
    Gera50();
    // Gera50 clears m_erro at its start, so a message found here belongs to this run.
    if (!m_erro.isEmpty()) {
        // Nothing is written from a month the file cannot describe: the document is mended first.
        m_registros.clear();
        ProgressBar1->setValue(0);
        vcl::MessageDlg(m_erro, vcl::mtError, vcl::mbOK);
        return;
    }
    Gera90();
    // The view is filled before the file is written, so the records can be read on screen even if
    // the writing fails.
    RichEdit1->SetText(m_registros.join(QLatin1Char('\n')));

    const QString fim = DataF->Text();
    // Month and year come from the end of the period: "31/12/2024" gives "ICMS1224.txt", or
    // "ICMS1224.SP" when the state is SP.
    const QString nome = QStringLiteral("ICMS") + fim.mid(3, 2) + fim.mid(8, 2) + QLatin1Char('.') +
                         (estado.isEmpty() ? QStringLiteral("txt") : estado);
    const QString pasta = CheckBox1->isChecked() ? QStringLiteral("a:\\") : QStringLiteral("c:\\Sistema\\");
    QString erro;
    // The folder is spelled as a Windows path, and mapPath turns the whole name into one for the
    // host.
    if (!win::writeTextFile(win::mapPath(pasta + nome), m_registros, &erro)) {
        vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
        return;
    }
    vcl::ShowMessage(QStringLiteral("Arquivo ") + nome + QStringLiteral(" - Gerado com Sucesso"));
    ProgressBar1->setValue(0);
}

void TGeraSintegra::Gera10() {
    const bde::Table& p = *tbl_parametros;
    // The widths are 2+14+14+35+30+2+10+8+8+3 = 126. A changed width has to be made up elsewhere,
    // or the record no longer matches the others in length.
    m_registros << QStringLiteral("10") + cnpjDaFirma(p) + inscricaoDaFirma(p) +
                       brancosADireita(texto(p, "RAZAO_SOCIAL"), 35) +
                       brancosADireita(texto(p, "CIDADE"), 30) + brancosADireita(texto(p, "UF"), 2) +
                       zerosAEsquerda(limpa(texto(p, "FAX"), "-(). "), 10) + aaaammdd(DataI->Text()) +
                       aaaammdd(DataF->Text()) + QStringLiteral("131");
}

void TGeraSintegra::Gera11() {
    const bde::Table& p = *tbl_parametros;
    // Street, number and contact come from the screen, district, postal code and telephone from
    // the parameters. The widths are 2+34+5+22+15+8+28+12 = 126, and an empty number is written as
    // "00000".
    m_registros << QStringLiteral("11") + brancosADireita(Logradouro->text(), 34) +
                       zerosAEsquerda(Nro->text(), 5) + QString(22, QLatin1Char(' ')) +
                       brancosADireita(texto(p, "BAIRRO"), 15) +
                       zerosAEsquerda(limpa(texto(p, "CEP"), "-."), 8) + brancosADireita(Cont->text(), 28) +
                       zerosAEsquerda(limpa(texto(p, "FONE"), "-() "), 12);
}

// Walks the period's documents by control number and writes one record 50 for each one kept. A
// document is passed over when its customer is outside the chosen state, when it has no number, or
// when it has neither items nor a total. The first amount or rate that does not fit its field sets
// m_erro and ends the walk. The count and the message are reset here, so Gera90 has to run
// afterwards.
void TGeraSintegra::Gera50() {
    m_documentos = 0;
    m_erro.clear();
    bde::Query& v = *qry_vendas;
    v.Close();
    v.SetSQL(
        QStringLiteral("SELECT CONTROLE, DT_EMISS, COD_CLIENTE, SER_NOTA, NRO_NOTA, CFOP, TOT_NOTA, "
                       "BASE_ICMS, OBSERV1 FROM VENDDEVO WHERE DT_EMISS >= :DataI AND DT_EMISS <= :DataF "
                       "ORDER BY CONTROLE"));
    // Both ends of the period are included. StrToDate needs real dates, which ConfirmaPeriodo has
    // checked before this is called.
    v.ParamByName(QStringLiteral("DataI")).SetAsDate(rtl::StrToDate(DataI->Text()));
    v.ParamByName(QStringLiteral("DataF")).SetAsDate(rtl::StrToDate(DataF->Text()));
    v.Open();
    const QString estado = Estado->text();
    // A QProgressBar with a range of 0 to 0 shows an endless busy bar, hence at least 1 when the
    // period is empty.
    ProgressBar1->setRange(0, std::max(1, v.RecordCount()));
    int lidos = 0;
    bde::Table& c = *tbl_clientes;
    bde::Table& itens = *tbl_itens;
    for (v.First(); !v.Eof(); v.Next()) {
        ProgressBar1->setValue(++lidos);
        // The window is repainted every 256 documents. User input is held back, because a second
        // click on a button would re-enter this code while the query and the range are in use.
        if (lidos % 256 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A customer who is not registered has empty fields, never the row the cursor was left on.
        const QString codigo = texto(v, "COD_CLIENTE");
        const bool registrado = !codigo.isEmpty() && c.FindKey({codigo});
        const auto doCliente = [&](const char* campo) { return registrado ? texto(c, campo) : QString(); };
        const QString uf = doCliente("UF");
        // The comparison is exact, including case. An unregistered customer has an empty state and
        // is therefore left out whenever a state is given.
        if (!estado.isEmpty() && uf != estado) continue;

        // The items by the document's control number, never by its number alone (a coupon and a nota
        // may share one). An item cancelled at the counter keeps its row, out of the document's sums.
        const int controle = v.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
        itens.SetRange({controle}, {controle});
        rtl::Currency icms, isentas;
        double aliquota = 0;
        bool temItens = false;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Set before the cancelled items are skipped, so a document whose items were all
            // cancelled still counts as having items.
            temItens = true;
            if (texto(itens, "EDITA") == QLatin1String("C")) continue;
            aliquota = itens.FieldByName(QStringLiteral("PERC_ICMS")).AsFloat();
            // An item with a rate adds its tax to icms, an item without one adds its whole value
            // to isentas. With one item taxed 9.00 and one untaxed item of 20.00, the sums are
            // 9.00 and 20.00. Currency keeps them exact where doubles would drift.
            if (aliquota > 0)
                icms += rtl::Currency::fromDouble(itens.FieldByName(QStringLiteral("VL_ICMS")).AsFloat());
            else
                isentas += rtl::Currency::fromDouble(itens.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
        }
        double total = v.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
        double base = v.FieldByName(QStringLiteral("BASE_ICMS")).AsFloat();
        // A document never issued (no number: a nota not printed yet, an empty nota left on the screen)
        // is no fiscal document: the file has nothing to say of it.
        const QString numero = texto(v, "NRO_NOTA");
        // Zeros are taken out of a copy, so numero keeps its digits for the record. "000000" and
        // blanks leave nothing and are passed over; "001200" leaves "12" and stays.
        if (QString(numero).remove(QLatin1Char('0')).trimmed().isEmpty()) continue;
        // Only a document with neither items nor a total is dropped; one of the two is enough to
        // keep it.
        if (!temItens && rtl::Currency::fromDouble(total) == rtl::Currency()) continue;
        // A document cancelled in the shop is told as cancelled, nothing of it counted.
        const bool cancelado = texto(v, "OBSERV1") == QLatin1String("Canc.");
        if (cancelado) {
            // The amounts are zeroed before the range checks below, so a cancelled document cannot
            // stop the file through them.
            total = base = aliquota = 0;
            icms = isentas = rtl::Currency();
        }
        const QString serie = texto(v, "SER_NOTA");
        const QString documento = QStringLiteral("Série ") + serie + QStringLiteral(" Nº ") + numero +
                                  QStringLiteral(" de ") + texto(v, "DT_EMISS");
        const std::pair<const char*, double> valores[] = {{"Total da Nota", total},
                                                          {"Base do ICMS", base},
                                                          {"Valor do ICMS", icms.toDouble()},
                                                          {"Isentas/Não Tributadas", isentas.toDouble()}};
        const auto quantia = [](double x) { return rtl::FormatFloat(QStringLiteral("#,##0.00"), x); };
        for (const auto& [nome, valor] : valores) {
            // The limit 1e11 is the first amount with twelve integer digits, one more than valor13
            // writes. The break leaves only this inner loop; the outer one ends at the test of
            // m_erro.
            if (cabe(valor, 1e11)) continue;
            m_erro = QStringLiteral("Arquivo não gerado: o documento ") + documento +
                     QStringLiteral(" tem ") + QString::fromUtf8(nome) +
                     (valor < 0 ? QStringLiteral(" negativo (") + quantia(valor) + QStringLiteral(").")
                                : QStringLiteral(" de ") + quantia(valor) +
                                      QStringLiteral(", maior que o campo do arquivo."));
            break;
        }
        // The rate is checked only when the amounts passed, so that the first message is not
        // overwritten.
        if (m_erro.isEmpty() && !cabe(aliquota, 100))
            m_erro = QStringLiteral("Arquivo não gerado: o documento ") + documento +
                     QStringLiteral(" tem alíquota de ICMS de ") + quantia(aliquota) +
                     QStringLiteral(", fora do campo do arquivo.");
        // A break and not a return, so that the range and the query are still released below the
        // loop.
        if (!m_erro.isEmpty()) break;
        // Counted only where a record is sure to follow, which keeps the totals of Gera90 equal to
        // the records written.
        ++m_documentos;

        QString cnpj = doCliente("CGC");
        // A CGC with nothing but punctuation gives way to the CPF. Its eleven digits are filled
        // with zeros to fourteen: "12345678901" is written as "00012345678901".
        if (cnpj == kCgcVazio || limpa(cnpj, " -./").isEmpty()) cnpj = doCliente("CPF");
        // Cleaned before the test for empty, so a registration made only of punctuation or control
        // characters also becomes "ISENTO".
        QString inscricao = limpa(noCodigo(doCliente("INSCRICAO")), " -./");
        if (inscricao.isEmpty()) inscricao = QStringLiteral("ISENTO");
        // The widths are 2+14+14+8+2+2+3+2+6+3, five amounts of 13, then 4+1, in all 126. The
        // fifth amount is always written as zeros.
        m_registros << QStringLiteral("50") + zerosAEsquerda(limpa(cnpj, " -./"), 14) +
                           brancosADireita(inscricao, 14) + aaaammdd(texto(v, "DT_EMISS")) +
                           brancosADireita(uf, 2) + QStringLiteral("01") + brancosADireita(serie, 3) +
                           QStringLiteral("  ") + zerosAEsquerda(numero, 6) + cfop3(texto(v, "CFOP")) +
                           valor13(total) + valor13(base) + valor13(icms.toDouble()) +
                           valor13(isentas.toDouble()) + QString(13, QLatin1Char('0')) + aliquota4(aliquota) +
                           (cancelado ? QStringLiteral("S") : QStringLiteral("N"));
    }
    // tbl_itens stays open for the next run, so the last document's range must not remain on it.
    itens.CancelRange();
    v.Close();
}

void TGeraSintegra::Gera90() {
    const bde::Table& p = *tbl_parametros;
    // The first total counts the records 50, the second the whole file: the 3 are the records 10,
    // 11 and this one, so 40 documents give 43. The widths are 2+14+14+2+8+2+8+75+1 = 126.
    m_registros << QStringLiteral("90") + cnpjDaFirma(p) + inscricaoDaFirma(p) + QStringLiteral("50") +
                       zerosAEsquerda(QString::number(m_documentos), 8) + QStringLiteral("99") +
                       zerosAEsquerda(QString::number(m_documentos + 3), 8) + QString(75, QLatin1Char(' ')) +
                       QStringLiteral("1");
}

void RegistraSintegra() {
    core::RegisterForm(QStringLiteral("TGeraSintegra"),
                       [](QWidget* owner) { return new TGeraSintegra(owner); });
}

} // namespace exchange
