/*
 * Gathers the calculations, input checks and numbering shared by the screens. Interest is worked
 * out on whole ten-thousandths: texts are parsed into them, the sums are done there, and the
 * result is formatted with two decimals at the end. The checks answer with a bool, and those that
 * look up a register or a module also tell the user why they refused. Unreadable dates and amounts
 * in calculations, and fields a table lacks, throw an Exception instead. The numbering functions
 * that take from a stored counter do it inside a transaction.
 */
#include "Validac.h"

#include "NumeroNota.h"
#include "SharedTables.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Schema.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace core {

namespace {

// Throws rather than returning an invalid date, so the interest functions can count days without
// checking again.
QDate data(const QString& texto) {
    bool ok = false;
    const QDate d = rtl::StrToDate(texto, &ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

// The amount in ten-thousandths, ties to even.
qint64 decimosMilesimos(const QString& valor) {
    // For example, 12.34 becomes 123400.
    bool ok = false;
    const double v = rtl::StrToFloat(valor, &ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor válido").arg(valor));
    return rtl::Round(v * 10000.0);
}

// The drop from four decimals to two happens only here, after the interest has been summed: 123456
// stands for 12.3456 and is shown rounded to 12.35.
QString emReais(qint64 decimos) {
    return rtl::FormatFloat(QStringLiteral("########0.00"), decimos / 10000.0);
}

// Interest past what a Currency holds (about 922 trillion) is refused rather than wrapped into garbage.
[[noreturn]] void jurosForaDoLimite() {
    throw Exception(
        QStringLiteral("Juros grandes demais: o valor calculado passa de 922.337.203.685.477,58"));
}

qint64 somaJuros(qint64 a, qint64 b) {
    qint64 soma = 0;
    // The builtin returns true when the sum does not fit in 64 bits; the wrapped value left in
    // soma is then never used.
    if (__builtin_add_overflow(a, b, &soma)) jurosForaDoLimite();
    return soma;
}

// A count of ten-thousandths computed as a double, rounded ties to even; refused when it does not fit.
qint64 decimosArredondados(double conta) {
    // The limit sits just under 2^63, about 9.223e18. The test is written as a negation so that a
    // NaN, for which any comparison is false, is refused too.
    if (!(std::fabs(conta) < 9.2e18)) jurosForaDoLimite();
    return rtl::Round(conta);
}

// The same. Compound interest asks this for every day of every title: where the count is under 10^9 and
// clear of a half by more than its decimal reading can move it, the nearest integer is taken at once (the
// integer part is the truncation there), without a call.
inline qint64 decimosDeJuros(double conta) {
    // Works on the magnitude and puts the sign back at the end: 1234.7 splits into 1234 and 0.7
    // and gives 1235, and -1234.7 gives -1235. A value such as 2.5 lies on the half and goes to
    // decimosArredondados, which rounds it to the even 2.
    const double a = std::fabs(conta);
    if (a < 1e9) {
        const qint64 inteiro = qint64(a);
        const double fracao = a - double(inteiro);
        if (std::fabs(fracao - 0.5) > 1e-6) {
            const qint64 n = inteiro + (fracao > 0.5 ? 1 : 0);
            return conta < 0 ? -n : n;
        }
    }
    return decimosArredondados(conta);
}

} // namespace

// The rate is a percentage per day and the whole product is rounded once. With valor 1000000
// (100.00), 10 days and a rate of 0.1, the result is 10000, that is 1.00.
qint64 JurosSimplesDezMilesimos(qint64 valor, qint64 dias, double taxaDia) {
    if (dias <= 0) return 0;
    return decimosDeJuros(taxaDia * double(dias) * double(valor) / 100.0);
}

// Each day's interest is rounded and joins the amount before the next day, so the total may differ
// slightly from a power formula. With 1000000 at 1 a day, the first day yields 10000 and the
// second 10100, in all 20100. Zero or negative days give 0.
qint64 JurosCompostosDezMilesimos(qint64 valor, qint64 dias, double taxaDia) {
    qint64 total = 0;
    for (qint64 d = 0; d < dias; ++d) {
        const qint64 hoje = decimosDeJuros(taxaDia * double(valor) / 100.0);
        total = somaJuros(total, hoje);
        valor = somaJuros(valor, hoje);
    }
    return total;
}

QString CalculaJuros(const QString& vencimento, const QString& pagamento, const QString& valor,
                     double taxaDia, int carencia) {
    // The grace days move the due date forward and are not charged afterwards. Due on 1 March with
    // a carencia of 5 and paid on 10 March, the count starts on 6 March and gives 4 days.
    const qint64 dias = data(vencimento).addDays(carencia).daysTo(data(pagamento));
    if (dias <= 0) return emReais(0);
    return emReais(JurosSimplesDezMilesimos(decimosMilesimos(valor), dias, taxaDia));
}

QString CalculaJurosCompostos(const QString& vencimento, const QString& pagamento, const QString& valor,
                              double taxaDia) {
    // No grace period here. The amount is parsed even when nothing is late, so an unreadable one
    // throws, while CalculaJuros returns zero before reading it.
    const qint64 dias = data(vencimento).daysTo(data(pagamento));
    return emReais(JurosCompostosDezMilesimos(decimosMilesimos(valor), dias, taxaDia));
}

// Digits 1 to 9 take the first nine letters of the word and 0 takes the tenth. With ABCDEFGHIJ,
// the cost 120,50 becomes ABJ,EJ.
QString CodificaCusto(const QString& custo, const QString& palavra) {
    QString out;
    for (const QChar c : custo) {
        // isDigit also accepts the digits of other scripts; the limit of 128 leaves just 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            const int posicao = c == QLatin1Char('0') ? 10 : c.digitValue();
            // With a word shorter than ten letters, a digit that has no letter stays a digit.
            out += posicao <= palavra.size() ? palavra.at(posicao - 1) : c;
        } else {
            out += c; // separators, and anything else, as they stand
        }
    }
    return out;
}

// Seconds and milliseconds are carried over from the current time, since the caller gives only
// hour and minute. An impossible date or time, such as 31 February, returns false and leaves the
// clock alone.
bool AcertaRelogio(int ano, int mes, int dia, int hora, int minuto) {
    const QDateTime agora = win::Clock::now();
    const QDate d(ano, mes, dia);
    const QTime t(hora, minuto, agora.time().second(), agora.time().msec());
    if (!d.isValid() || !t.isValid()) return false;
    return win::Clock::setNow(QDateTime(d, t));
}

// Access needs a level equal to or above the module's: level 3 opens a module of level 3 but not
// one of level 4. An unknown module is refused. The user has already been told when this returns
// false, so a caller need not add a message.
bool VerificaNivel(const QString& modulo, int nivel) {
    bde::Table modulos;
    openSharedTable(modulos, QStringLiteral("MODLSIST.DB"));
    modulos.SetIndexName(QStringLiteral("PAS"));
    // The key is as wide as the table's field: a longer code finds the row of its first characters.
    if (!modulos.FindKey({modulo})) {
        vcl::MessageDlg(QStringLiteral("Módulo não encontrado no Sistema"), vcl::mtWarning, vcl::mbOK);
        return false;
    }
    const int nivelModulo = modulos.FieldByName(QStringLiteral("NIVEL")).AsInteger();
    if (nivelModulo > nivel) {
        vcl::MessageDlg(
            QStringLiteral("Módulo Nível %1. Impossível Acesso com Nível %2").arg(nivelModulo).arg(nivel),
            vcl::mtWarning, vcl::mbOK);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- input checks and text helpers

namespace {

// An empty text passes, so the callers check the length first.
bool digitos(const QString& texto) {
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The modulus-11 check digit: the weighted sum's remainder, 0 for a remainder of 0 or 1.
int digitoVerificador(const QString& texto, std::initializer_list<int> pesos) {
    // Each weight applies to the character in the same position from the left, so the text needs
    // at least as many digits as there are weights. The digits 111444777 with weights 10 down to 2
    // add up to 162; the remainder by 11 is 8 and the check digit 3.
    int soma = 0, i = 0;
    for (const int peso : pesos)
        soma += peso * texto.at(i++).digitValue();
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool confere(const QString& texto, int posicao, int digito) {
    return texto.at(posicao).digitValue() == digito;
}

// Only pads, never cuts: 42 at width 6 gives 000042, while a longer text comes back whole.
QString zerosAEsquerda(const QString& texto, int largura) {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), QLatin1Char('0')) + texto;
}

// Tables handed in by the callers are normally open; one that is not is opened rather than refused.
void abre(bde::Table& tabela) {
    if (!tabela.Active()) tabela.Open();
}

// A closed table is checked against the session's table definition, so the question does not open
// it. A table without a definition counts as lacking the field.
bool temCampo(const bde::Table& tabela, const QString& campo) {
    if (tabela.Active()) return tabela.FindField(campo) != nullptr;
    const bde::TableDef* def = bde::Session::instance().tableDef(tabela.TableName());
    return def && def->field(campo);
}

void exigeCampo(const bde::Table& tabela, const QString& campo) {
    if (campo.trimmed().isEmpty() || !temCampo(tabela, campo))
        throw Exception(
            QStringLiteral("Campo '%1' inexistente na tabela %2.").arg(campo, tabela.TableName()));
}

} // namespace

QString HoraAtual() {
    return rtl::TimeToStr(win::Clock::time());
}

bool ValidaInteiro(const QString& texto) {
    bool ok = false;
    rtl::StrToInt(texto, &ok);
    return ok;
}

bool ValidaReal(const QString& texto) {
    bool ok = false;
    rtl::StrToFloat(texto, &ok);
    return ok;
}

// Slashes are optional, and six digits are read as a year of the 1900s: 010205 becomes 01/02/1905.
// An empty text is refused, unlike in ValidaUF, ValidaCGC and ValidaCPF.
bool ValidaData(const QString& texto) {
    const QString sep = QStringLiteral("/");
    const QString s = QString(texto).remove(sep);
    QString montada;
    if (s.size() == 6)
        montada = s.left(2) + sep + s.mid(2, 2) + sep + QStringLiteral("19") + s.mid(4, 2);
    else if (s.size() == 8)
        montada = s.left(2) + sep + s.mid(2, 2) + sep + s.mid(4, 4);
    else
        return false;
    bool ok = false;
    const QDate d = rtl::StrToDate(montada, &ok);
    // Read back in the full form: anything the reading forgave (blanks, signs, short parts) fails here.
    return ok && rtl::DateToStr(d) == montada;
}

// Built and sorted on the first call; later calls return the same list.
const QStringList& UnidadesFederativas() {
    static const QStringList ufs = [] {
        QStringList l = {"SP", "MG", "RJ", "RS", "SC", "PR", "ES", "DF", "MT", "MS", "GO", "TO", "BA", "SE",
                         "AL", "PB", "PE", "MA", "RN", "CE", "PI", "PA", "AM", "AP", "FN", "AC", "RR", "RO"};
        l.sort();
        return l;
    }();
    return ufs;
}

bool ValidaUF(const QString& texto) {
    return texto.isEmpty() || UnidadesFederativas().contains(texto.toUpper());
}

// Expects 14 bare digits, without punctuation. The second check digit is computed over the first
// twelve plus the calculated d1, not the typed one; a wrong thirteenth digit already fails its own
// comparison.
bool ValidaCGC(const QString& texto) {
    if (texto.isEmpty()) return true;
    if (texto.size() != 14 || !digitos(texto)) return false;
    const int d1 = digitoVerificador(texto, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 =
        digitoVerificador(texto.left(12) + QString::number(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return confere(texto, 12, d1) && confere(texto, 13, d2);
}

// Same scheme as ValidaCGC, with 11 digits and weights that fall steadily to 2.
bool ValidaCPF(const QString& texto) {
    if (texto.isEmpty()) return true;
    if (texto.size() != 11 || !digitos(texto)) return false;
    const int d1 = digitoVerificador(texto, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoVerificador(texto.left(9) + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return confere(texto, 9, d1) && confere(texto, 10, d2);
}

// Looks the code up in consulta and may also rewrite it in dados. The field names are checked
// before anything else, so a wrong one throws even when the code is empty and optional.
bool ValidaCadastro(bde::Table& consulta, bde::Table& dados, int largura, const QString& camposIndice,
                    const QString& rotulo, const QString& codigo, const QString& campoDado, bool opcional) {
    for (const QString& campo : camposIndice.split(QLatin1Char(';')))
        exigeCampo(consulta, campo.trimmed());
    exigeCampo(dados, campoDado);
    if (opcional && codigo.isEmpty()) return true;
    if (codigo.isEmpty()) {
        vcl::MessageDlg(QStringLiteral("Dado Obrigatório.(%1)").arg(rotulo), vcl::mtWarning, vcl::mbOK);
        return false;
    }
    QString chave = codigo;
    if (largura > 0 && chave.size() != largura) {
        // Brings the code to the exact width: at width 5, 42 becomes 00042 and 1234567 is cut to
        // 12345. The new form is written to dados before the search, so it stays there even when
        // the code is not found, and posting it is left to the caller.
        chave = zerosAEsquerda(chave, largura).left(largura);
        if (dados.State() != bde::DataSetState::Edit && dados.State() != bde::DataSetState::Insert)
            dados.Edit();
        dados.FieldByName(campoDado).SetAsString(chave);
    }
    abre(consulta);
    consulta.SetIndexFieldNames(camposIndice);
    if (consulta.FindKey({chave})) return true;
    vcl::MessageDlg(QStringLiteral("Não Cadastrado. %1:%2.").arg(rotulo, chave), vcl::mtWarning, vcl::mbOK);
    return false;
}

QString TiraBrancos(const QString& texto) {
    return QString(texto).remove(QLatin1Char(' '));
}

// Removes spaces at the end only; inner and leading ones stay.
QString TiraBrancosDireita(const QString& texto) {
    qsizetype fim = texto.size();
    while (fim > 0 && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.left(fim);
}

// The width counts the decimal point, which is always a dot: 12.5 with width 8 and 2 decimals
// gives 00012.50. Negative decimais count as none.
QString PreencheZeros(double valor, int largura, int decimais) {
    const int casas = std::max(decimais, 0);
    const QString figura =
        casas > 0 ? QStringLiteral("0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("0");
    const QString texto = rtl::FormatFloat(figura, valor).replace(QLatin1Char(','), QLatin1Char('.'));
    return zerosAEsquerda(TiraBrancos(texto), largura);
}

QString TiraCaracter(const QString& texto, const QString& caracter) {
    if (caracter.size() != 1) return texto; // no single character of the text can equal it
    return QString(texto).remove(caracter.at(0));
}

// ---------------------------------------------------------------- numbering

QString ProximoCodigo(const QString& cadastro, bde::Table& sequencia, bde::Table& destino, int largura) {
    abre(sequencia);
    abre(destino);
    exigeCampo(destino, QStringLiteral("CODIGO"));
    sequencia.SetIndexFieldNames(QStringLiteral("MST_CADS"));
    bde::Database& db = *sequencia.database();
    QString codigo;
    {
        // Takes the write lock: another workstation's call waits here until MST_PROX is stored.
        bde::Transaction t(db);
        if (!sequencia.FindKey({cadastro}))
            throw Exception(QStringLiteral("Numeração \"%1\" não cadastrada em ACADMEST.").arg(cadastro));
        // Read back from the row found, so takeNumber addresses that same row whatever form the
        // caller's text had.
        const QVariant chave = sequencia.FieldByName(QStringLiteral("MST_CADS")).Value();
        const QString tabela = sequencia.def().name;
        do {
            const qint64 n =
                db.takeNumber(tabela, QStringLiteral("MST_PROX"), {QStringLiteral("MST_CADS")}, {chave});
            // A code already present in destino is skipped and its number is spent: if 7 is taken
            // and 8 is free, 8 is returned and 7 is not offered again.
            codigo = zerosAEsquerda(QString::number(n), largura);
        } while (!destino.Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("CODIGO")).isNull());
        t.commit();
    }
    // The counter was advanced through the database, not through this dataset, which would
    // otherwise still show the old value.
    sequencia.Refresh();
    return codigo;
}

int ProximoControle(bde::Table& parametros, const QString& seletor) {
    (void)seletor; // both counters give numbers of the one series
    abre(parametros);
    // An edit still pending on the parameters is settled before Refresh rereads the row.
    parametros.CheckBrowseMode();
    parametros.Refresh();
    if (parametros.IsEmpty())
        throw Exception(QStringLiteral("Parâmetros do sistema não cadastrados (PARAMETR)."));
    const QString controle = QStringLiteral("CONTROLE"), control1 = QStringLiteral("CONTROL1");
    exigeCampo(parametros, controle);
    exigeCampo(parametros, control1);
    bde::Database& db = *parametros.database();
    // The row the dataset stands on, as an edit of it would write.
    const QStringList chave{QStringLiteral("_rowid_")};
    // The row is addressed by its id, so both takes and the edit below act on the same record.
    const QVariantList valor{parametros.CurrentRow().id};
    qint64 numero = 0;
    {
        bde::Transaction t(db);
        // Taking a number locks the row until the commit.
        const qint64 a = db.takeNumber(parametros.def().name, controle, chave, valor);
        const qint64 b = db.takeNumber(parametros.def().name, control1, chave, valor);
        // The higher counter wins, and never less than 1. With 10 and 12 the result is 12 and both
        // counters are set to 13; when they already agree, taking the numbers has advanced them
        // equally and no edit is needed.
        numero = std::max<qint64>({a, b, 1});
        if (a != numero || b != numero) {
            // Rereads the row so that the edit starts from the counters as takeNumber left them.
            parametros.Refresh();
            parametros.Edit();
            parametros.FieldByName(controle).SetAsInteger(numero + 1);
            parametros.FieldByName(control1).SetAsInteger(numero + 1);
            parametros.Post();
        }
        t.commit();
    }
    parametros.Refresh();
    return int(numero);
}

int ProximoControleTitulo(bde::Table& sequencia) {
    return TomaControle(sequencia, controle::Titulo);
}

// Returns the lowest free number of the day, so gaps are filled: with 000001, 000002 and 000004
// present, the answer is 000003. Nothing is stored here; the number is occupied only once a record
// with it exists.
QString ProximoReg(bde::Table& movimento, const QString& dia) {
    bool ok = false;
    const QDate data = rtl::StrToDate(dia, &ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é uma data válida").arg(dia));
    abre(movimento);
    movimento.SetIndexFieldNames(QStringLiteral("DATAMOV;REG"));
    for (int n = 1;; ++n) {
        const QString reg = zerosAEsquerda(QString::number(n), 6);
        if (!movimento.FindKey({data, reg})) return reg;
    }
}

// True means the serial number is not registered yet. A sale looks for product and serial on any
// nota; any other tipo is treated as a purchase and also compares the nota, so the same serial on
// another nota is accepted.
bool VerificaNroSerie(const QString& produto, const QString& nroSerie, const QString& nroNota,
                      const QString& tipo) {
    const bool venda = tipo == QLatin1String("Venda");
    bde::Table garantias;
    openSharedTable(garantias, venda ? QStringLiteral("VENDGRNT.DB") : QStringLiteral("COMPGRNT.DB"));
    if (venda) return !garantias.Locate(QStringLiteral("COD_PRODUTO;NRO_SERIE"), {produto, nroSerie});
    return !garantias.Locate(QStringLiteral("PRODUTO;NRO_SERIE;NRO_NOTA"), {produto, nroSerie, nroNota});
}

} // namespace core
