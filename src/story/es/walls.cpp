// Walls, flood and city: an opening in the wall, then a flooding desert or a city.
#include "story/es/scenes.h"

namespace es {

// Unlike room's, this header has no closing blank, and a translation must match its Spanish on
// that. Keys a, e and n are each one lower-case word, differ from one another and are not the quit
// word, as the catalogue check holds every translation to. A label shares its line with its key,
// so a 75-character label already runs past the 77-character limit. Its fallback is walls itself,
// while room's is intro.
constinit const Scene walls = {
    .id = "walls",
    .pages = {
        {
            "Recorres las paredes palmo a palmo, palpando en busca de una puerta secreta,",
            "de un resorte, una grieta, un botón discreto que diga «salida». Das la vuelta",
            "entera y no encuentras nada; la pared es tan lisa que casi resulta ofensiva.",
            "Te rindes y te tumbas en la colchoneta, y justo entonces ves que un trozo de",
            "pared ha desaparecido sin avisar. Deja una abertura tan oscura que no se ve",
            "nada más allá de ese umbral improvisado. Querías una salida: ahí la tienes.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"a", &threshold, {"acercarte al umbral y mirar desde allí qué hay al otro lado"}},
            {"e", &desert, {"entrar directamente por la abertura"}},
            {"n", &closing, {"no acercarte a la abertura ni en broma"}},
        },
        .fallback = &walls,
    },
};

// Option a ends where option e does: after one page and a pause the player reaches desert anyway,
// and only the text differs.
constinit const Scene threshold = {
    .id = "threshold",
    .pages = {
        {
            "Te acercas con mucho cuidado, de puntillas, como si la oscuridad durmiera.",
            "No sirve de nada: desde el umbral la negrura sigue siendo total, tan espesa",
            "que podría untarse en una tostada. Y antes de que te des cuenta, una fuerza",
            "misteriosa te agarra con toda la confianza del mundo y te arrastra adentro.",
        },
    },
    .then = {.next = &desert, .pause = true},
};

// No menu: desert passes on to flood after a pause, so options a and e both reach the same choice
// there.
constinit const Scene desert = {
    .id = "desert",
    .pages = {
        {
            "Al otro lado hay luz, mucha luz: un desierto hasta donde alcanza la vista.",
            "Te vuelves y el umbral ya no está; detrás de ti solo queda arena, y más",
            "arena, y al fondo, por variar, arena. Entonces te cae una gota en la cabeza.",
            "Luego otra. Y sin más preámbulos estalla una lluvia torrencial en mitad del",
            "desierto, que, a juzgar por su cara, no estaba preparado para esto.",
        },
    },
    .then = {.next = &flood, .pause = true},
};

// Keys only need to differ within one menu, so n here clashes with nothing, even though walls uses
// n for another choice. «quiet@» carries the @ ending that the page shows as a, o or e, or as
// written.
constinit const Scene flood = {
    .id = "flood",
    .pages = {
        {
            "Sigue lloviendo a cántaros. El agua te llega a los tobillos, luego a las",
            "rodillas, luego a la cintura, y sube tan deprisa que en nada tienes que",
            "ponerte a nadar, con la cabeza apenas por encima de la superficie y la",
            "lluvia repiqueteándote en la coronilla como en una lata de galletas vacía.",
            "Todo ha pasado demasiado rápido para reaccionar, así que ahora, a flote,",
            "escupiendo agua y con el pelo pegado a la cara, ¿qué vas a hacer?",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"n", &island, {"nadar hacia una montaña que acabas de divisar a lo lejos"}},
            {"q", &drowning, {"quedarte quiet@, esperando a que deje de llover"}},
        },
        .fallback = &flood,
    },
};

// Swimming leads here and no further: the scene names no next scene and no menu, only an ending
// title. The title «Náufrag@ en sentido amplio» plays on the page's last two lines, a castaway
// without the shipwreck, so a translation of the title leans on that page.
constinit const Scene island = {
    .id = "island",
    .pages = {
        {
            "Nadas a una velocidad increíble, con un estilo que dejaría boquiabierto a",
            "cualquier entrenador olímpico, y enseguida llegas a la montaña. Justo al",
            "pisar tierra deja de llover y sale un sol radiante, como si alguien hubiera",
            "estado esperándote para cambiar el decorado. Es una isla de náufragos",
            "de las de toda la vida, con su palmera reglamentaria. Tú no eres náufrag@",
            "en sentido estricto: te falta el naufragio, pero te sobra todo lo demás.",
        },
    },
    .ending = "Náufrag@ en sentido amplio",
};

// The other branch of flood's menu. Its title, «Del ensayo al estreno», answers the page's last
// line: floating while «haciendo el muerto» was the rehearsal, and drowning is the opening night.
constinit const Scene drowning = {
    .id = "drowning",
    .pages = {
        {
            "Te quedas flotando con el mínimo esfuerzo, haciendo el muerto con bastante",
            "talento, pero la lluvia no para nunca. Y lo que parecía un cielo resulta ser",
            "un techo, que se acerca a medida que sube el agua: primero lo rozas con la",
            "nariz, y al rato ya no queda sitio ni para la cabeza. Te ahogas. Visto con",
            "perspectiva, lo de hacer el muerto ha sido un ensayo muy bien aprovechado.",
        },
    },
    .ending = "Del ensayo al estreno",
};

// Refusing the opening takes the player on to city, not back to room: after the pause, the then
// link is the only way on.
constinit const Scene closing = {
    .id = "closing",
    .pages = {
        {
            "La abertura oscura no te inspira ninguna confianza, así que te apartas a la",
            "otra punta de la colchoneta. Se cierra tan deprisa como se abrió y todo se",
            "queda a oscuras. Se oyen silbidos lejanos y luego pasos, cada vez más cerca,",
            "de alguien que se toma su tiempo. Vuelve la luz y ya no estás en la",
            "habitación de antes, ni en ninguna: las habitaciones no tienen tráfico aéreo.",
        },
    },
    .then = {.next = &city, .pause = true},
};

// Three pages come before the menu, then keys p, e and q. Each of the three choices passes through
// one page and a pause to arrest, so the choice changes the text, not the outcome. Page 2's
// description of the clothes is what grope's option takes for granted.
constinit const Scene city = {
    .id = "city",
    .pages = {
        {
            "Estás en una especie de ciudad cuyos edificios son cuerpos geométricos de",
            "lo más simple: prismas, esferas, pirámides y algún que otro cilindro y cono,",
            "como si un arquitecto hubiera volcado su caja de construcciones. Sus",
            "superficies metálicas brillan bajo una estrella como el sol, pero más floja.",
        },
        {
            "Hace calor, y la gente va tan ligera de ropa, y de una tela tan fina, que se",
            "le transparentan unos genitales decrépitos y feos, lucidos con total desgana.",
            "Todo el mundo va a pie, mientras cientos o quizá miles de vehículos voladores",
            "abarrotan el aire como un enjambre de moscas con los papeles en regla.",
        },
        {
            "A tu alrededor hay muchísima gente, y nadie te presta la menor atención,",
            "aunque tú vas vestid@ de los pies a la cabeza, que aquí es casi un disfraz.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"p", &grope, {"ponerte a manosear los genitales de la gente"}},
            {"e", &brawl, {"empezar a dar golpes a la gente"}},
            {"q", &watch, {"quedarte quiet@ donde estás, mirando qué pasa"}},
        },
        .fallback = &city,
    },
};

// Like brawl and watch, one page and then arrest after a pause; «ofendid@» follows the player's
// chosen form.
constinit const Scene grope = {
    .id = "grope",
    .pages = {
        {
            "Te pones a manosear a todo el que pasa, con especial dedicación a quienes son",
            "del sexo que prefieres. Nadie reacciona ni se da por aludido, nadie se aparta",
            "siquiera, y como tampoco resulta demasiado gratificante, a los cinco minutos",
            "lo dejas, un poco ofendid@ por tanta indiferencia.",
        },
    },
    .then = {.next = &arrest, .pause = true},
};

// The longest page of the three city choices, seven lines, each held to 77 characters like every
// line of the story.
constinit const Scene brawl = {
    .id = "brawl",
    .pages = {
        {
            "Repartes golpes a diestro y siniestro, con una fuerza digna de mejor causa.",
            "Todos reaccionan exactamente igual: caen al suelo, se levantan al instante",
            "y siguen su camino como si hubieran tropezado con un bordillo. Nadie se",
            "defiende, nadie te devuelve el golpe, nadie se queja; algunos sangran un",
            "poco, pero lo hacen con una educación exquisita, sin manchar a nadie.",
            "Al principio tiene su gracia, no lo vamos a negar. A la media hora es lo",
            "más tedioso que has hecho en tu vida, y eso que has leído contratos enteros.",
        },
    },
    .then = {.next = &arrest, .pause = true},
};

// Standing still gets the player arrested all the same: then names arrest, as grope's and brawl's
// do.
constinit const Scene watch = {
    .id = "watch",
    .pages = {
        {
            "Te quedas quiet@ y observas. La gente camina sin expresión alguna, toda a la",
            "misma velocidad y sin detenerse jamás, y los vehículos voladores avanzan en",
            "perfecto orden por carriles imaginarios, sin un solo adelantamiento. Todo",
            "está tan reglamentado que te dan ganas de saltarte un semáforo. Si hubiera.",
        },
    },
    .then = {.next = &arrest, .pause = true},
};

// The end shared by all three city choices: three pages, then the ending title, with no then and
// no menu. The title's @ follows the player's chosen form, as the text's does. Page 3 says the
// sentence was carried out without a trial, and the title's «desintegrad@» names that end.
constinit const Scene arrest = {
    .id = "arrest",
    .pages = {
        {
            "Por lo visto, nadie sabe cómo has ido a parar a esta civilización futurista",
            "y soberanamente aburrida, donde todos son políticamente correctos hasta",
            "en sueños. Y de aquí, lo que es salir, no hay manera.",
        },
        {
            "Dos hombres muy fuertes, aunque no lo parecen en absoluto, te agarran de los",
            "brazos y te conducen a un edificio con forma de cubo. Deben de ser policías,",
            "porque llevan un pequeño escudo cosido a una ropa por lo demás idéntica a",
            "la de cualquiera. Te encierran en un cuarto diminuto y completamente",
            "oscuro, y allí, sin que nadie te toque un pelo, pierdes el conocimiento.",
        },
        {
            "Habrás infringido varias leyes de esta civilización, porque sin juicio alguno",
            "se ha cumplido la sentencia, y con esmero: han desintegrado hasta tu cuerpo.",
        },
    },
    .ending = "Políticamente desintegrad@",
};

}  // namespace es
