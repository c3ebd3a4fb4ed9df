// Airplane: you fall asleep in the round room and wake up on a full airliner.
#include "story/es/scenes.h"

namespace es {

// A Spanish scene in namespace es, so the names it points to, such as attendant, cockpit and
// toilet, resolve to es scenes, not the en ones listed in story.cpp. Two pages come first, then
// the largest menu in these files: five keys, l, p, s, i and r, listed in that order rather than
// alphabetically. The header " Opciones:" takes the place of the English " Options:". The fallback
// is airplane itself.
constinit const Scene airplane = {
    .id = "airplane",
    .pages = {
        {
            "Te tumbas en la colchoneta a dormir, segur@ de que todo esto es un sueño",
            "y de que se acabará en cuanto despiertes. Pasan unos minutos, el sueño no",
            "llega por más que lo llamas, y te convences de que esto no es ningún",
            "sueño. ¿O sí? Porque justo en ese instante, como quien no quiere la cosa,",
            "te quedas profundamente dormid@, tal y como deseabas.",
        },
        {
            "Al despertar estás en otro sitio, en un asiento bastante cómodo.",
            "¿Un autobús? No: hay demasiados asientos, y todos ocupados.",
            "¿Un cine, un teatro? Tampoco: es demasiado estrecho y nadie come palomitas.",
            "Las ventanillas ovaladas y las nubes de abajo lo confirman: es un avión.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"l", &attendant, {"llamar a un@ auxiliar de vuelo (lo que antes se llamaba azafata)"}},
            {"p", &ask_passenger, {"preguntar a quien tengas al lado dónde estás"}},
            {"s", &seat_jump, {"saltar por encima de los asientos como un@ loc@"}},
            {"i", &cockpit, {"intentar llegar a la cabina del piloto"}},
            {"r", &toilet, {"retirarte un momento al baño"}},
        },
        .fallback = &airplane,
    },
};

// Reached by option p of airplane. Its three pages are dialogue, where lines starting with a dash
// mark speech. The scene ends with the title "Pasajer@ fantasma" and has no menu or then step, so
// the conversation leads nowhere else.
constinit const Scene ask_passenger = {
    .id = "ask_passenger",
    .pages = {
        {
            "- Perdone que le moleste: ¿dónde estamos? Y no me diga que en un avión.",
        },
        {
            "- En un avión, por supuesto -gruñe el señor de tu derecha, con un ceño",
            "tan fruncido que podría guardar en él la tarjeta de embarque.",
            "- Sí, eso ya lo veo. Le preguntaba adónde va el avión.",
            "El señor ya no contesta. Tampoco la anciana de tu izquierda, que sigue",
            "con su crucigrama como si le hubieras hablado en morse. Nadie te hace",
            "el menor caso. Intentas tocarle el hombro al señor y tu mano lo atraviesa",
            "de parte a parte. Con horror descubres que has perdido todo contacto",
            "físico con lo que te rodea: eres una especie de fantasma que flota un",
            "palmo por encima del suelo, con el cinturón de seguridad aún abrochado.",
        },
        {
            "Quizá hayas muerto; no hay manera de saberlo y nadie te lo va a explicar.",
            "En cualquier caso, te quedas encerrad@ en el avión por toda la eternidad,",
            "porque no parece que vaya a llegar nunca a su destino. Ni con retraso.",
        },
    },
    .ending = "Pasajer@ fantasma",
};

// Reached by option s of airplane. After two pages, its paused then step goes to home_bed.
// bail_out also leads to home_bed, but unlike bail_out this step has no action, so it writes
// nothing to crash_flag before the handover.
constinit const Scene seat_jump = {
    .id = "seat_jump",
    .pages = {
        {
            "Saltas por encima de los asientos como un@ loc@, pisando cabezas, bandejas",
            "y algún que otro peluquín, entre un escándalo de gritos y zumos volando.",
            "Varios tripulantes de cabina te agarran y te sujetan mientras tú sigues",
            "pataleando, y sin decir una palabra te llevan hasta una de las puertas del",
            "avión y, tan panchos, la abren delante de tus narices.",
        },
        {
            "Sorprendentemente, la cabina no se despresuriza: no corre ni un soplo",
            "de aire, ni cae una sola mascarilla. Los tripulantes te arrojan por la",
            "puerta con la eficiencia de quien saca la basura, y la cierran tras de ti.",
            "Y tú, como es natural, empiezas a caer.",
        },
    },
    .then = {.next = &home_bed, .pause = true},
};

// Reached by option i of airplane. Two pages come first, then a second-level menu: e for race, l
// for zombies and s for landing. race has a further menu of its own, while zombies and landing
// carry ending titles. The fallback is cockpit itself.
constinit const Scene cockpit = {
    .id = "cockpit",
    .pages = {
        {
            "Te levantas y caminas hacia la parte delantera del avión, hasta quedarte a",
            "unos metros de la puerta de la cabina, donde un cartelito te recuerda que",
            "los pasajeros no pueden pasar. Como no se ve a nadie de la tripulación,",
            "echas a correr hacia la puerta y la tiras abajo de una patada.",
        },
        {
            "Dentro de la cabina no hay nadie: ni rastro de los pilotos, ni de sus gorras.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"e", &race, {"estrellar el avión"}},
            {"l", &zombies, {"llamar a gritos a un@ auxiliar de vuelo"}},
            {"s", &landing, {"sentarte otra vez en tu asiento, silbando con disimulo"}},
        },
        .fallback = &cockpit,
    },
};

// Reached by option e of cockpit. Its three pages move from the plane crash to a racing car. The
// menu then chooses between victory with s and bail_out with b. The «Fin» on the second page is
// narration inside a page, not the ending field, which this scene does not set. The story goes on
// after it.
constinit const Scene race = {
    .id = "race",
    .pages = {
        {
            "Te acomodas en el asiento del piloto, aprietas todos los botones que tienes",
            "a la vista, que son muchísimos, y empujas la palanca de mando a fondo.",
            "El avión se lanza en picado. Se encienden unas luces rojas de aviso que",
            "pitan con mucha insistencia, por si aún no te habías dado cuenta,",
            "y una sensación de ingravidez se apodera de ti y, sobre todo, de tu estómago.",
        },
        {
            "El choque con el suelo es brutal. Se te nubla la vista y crees leer «Fin».",
        },
        {
            "De golpe estás en el habitáculo de un coche de carreras de color rojo.",
            "Por el retrovisor ves que llevas puesto el casco de un conocido piloto",
            "finlandés de otra escudería, detalle en el que prefieres no pararte a pensar.",
            "Y conduces de maravilla: enfilas una recta a tope, a una velocidad que no",
            "sabías que existiera fuera de los dibujos animados, y frenas justo lo",
            "necesario para tomar la curva siguiente, ni un pelo más ni uno menos.",
            "Los carteles de la pista y la voz que te habla por la radio coinciden en",
            "una cosa: vas en cabeza de la carrera. Te lo dicen, eso sí, en finés.",
        },
    },
    .menu = {
        .header = " Opciones:",
        .options = {
            {"s", &victory, {"seguir así hasta el final de la carrera"}},
            {"b", &bail_out, {"bajarte del coche en marcha, a toda velocidad"}},
        },
        .fallback = &race,
    },
};

// Reached by option s of race, with three pages and the ending "Cara de campeonato". It has no
// then step or action, so crash_flag is not written on this path, in contrast to bail_out, the
// other choice on the same menu.
constinit const Scene victory = {
    .id = "victory",
    .pages = {
        {
            "Sigues conduciendo lo mejor que sabes, decidid@ a ganar. Vuelta tras",
            "vuelta, el cansancio se te nota en los brazos y en el cuello, pero tu",
            "conducción no falla, por razones que escapan a tu comprensión y a la física.",
        },
        {
            "Cruzas la meta y ganas. Todo el mundo te toma por un campeón finlandés que",
            "corre para una famosa escudería italiana cuyo color es el rojo, y lo celebra",
            "por todo lo alto: con este último Gran Premio te has hecho con el título",
            "mundial. Te rocían de champán y tú, por educación, no dices nada.",
        },
        {
            "Camino del podio pasas por delante de un espejo y descubres que la cara",
            "que te devuelve es la de aquel campeón. Y no parece nada sorprendida.",
        },
    },
    .ending = "Cara de campeonato",
};

// Reached by option b of race. After three pages, its then step writes "1" into crash_flag through
// action {crash_flag, "1"} and moves to home_bed with a pause. This is the same pairing window
// uses in descent.cpp, where the English home_bed tests crash_flag for "1" in its only_if, so the
// buffer name and value here follow that condition.
constinit const Scene bail_out = {
    .id = "bail_out",
    .pages = {
        {
            "Salir de un coche así es difícil de por sí, y a trescientos por hora lo es",
            "bastante más. Primero hay que soltar el arnés de seis puntos, que tiene",
            "más cierres que una caja fuerte. Después viene el volante, que hay que",
            "desmontar para poder salir y que acabas lanzando al asfalto por encima",
            "del hombro, como quien tira el ramo en una boda. Pero se acerca una curva,",
            "y con las manos vacías comprendes que, sin volante, el coche se estrellará",
            "mucho antes de que te dé tiempo a saltar.",
        },
        {
            "Frenas, demasiado tarde, y descubres que el coche gira él solito y toma la",
            "curva como es debido, sin despeinarse, y además sigue acelerando aunque",
            "tienes el pie clavado en el freno. Visto que el bólido no te necesita para",
            "nada, saltas a todo gas, tal como tenías planeado y sin mirar atrás.",
        },
        {
            "El batacazo contra el asfalto te duele en todo el cuerpo. Pero lo peor es el",
            "coche que viene detrás, que te arrolla de lleno y, de paso, te adelanta.",
        },
    },
    .then = {.next = &home_bed, .pause = true, .action = {crash_flag, "1"}},
};

// Reached by option l of cockpit. It has three pages and the ending "Zombi, y a mucha honra", with
// no menu, then step or buffer access.
constinit const Scene zombies = {
    .id = "zombies",
    .pages = {
        {
            "Sales de la cabina pidiendo a gritos un@ auxiliar de vuelo y, con horror,",
            "ves que por el pasillo se acerca una azafata empujando el carrito de las",
            "bebidas, con la piel verdosa, los brazos estirados hacia delante y la",
            "sonrisa profesional de siempre. No hay duda: es una zombi. La esquivas",
            "como puedes y corres hacia los pasajeros en busca de ayuda.",
        },
        {
            "Cunde el pánico, sobre todo el tuyo: el pasaje entero se ha convertido en",
            "zombis, y al menos treinta de ellos se te echan encima a mordiscos, sin",
            "respetar el orden de embarque ni la señal de abrocharse el cinturón.",
        },
        {
            "Ya no eres una persona normal y corriente: ahora eres zombi tú también, y",
            "la verdad es que no está nada mal. Deambulas por ahí, vas adonde te da la",
            "gana y atacas a quien te parece, sin escrúpulos, sin horarios y sin",
            "responsabilidades de ninguna clase. Vamos, lo que cualquiera desearía en",
            "el fondo de su corazón, si el corazón todavía le latiera.",
        },
    },
    .ending = "Zombi, y a mucha honra",
};

// Reached by option s of cockpit. Its four pages are the longest run of pages in this file,
// followed by the ending "Que tenga un buen día". The last page refers back to the door kicked
// down in cockpit's first page.
constinit const Scene landing = {
    .id = "landing",
    .pages = {
        {
            "Sales de la cabina de puntillas y vuelves a tu asiento sin que nadie se",
            "fije en ti, preguntándote qué pasará cuando todo el mundo se entere de que",
            "los pilotos han desaparecido. Intentas convencerte a ti mism@:",
            "«Seguro que la tripulación entera ha ido al baño a la vez. Eso pasa mucho.",
            "Bueno, mucho no, pero alguna vez tendrá que pasar por primera vez. Y lo",
            "de la puerta, si alguien pregunta, ya estaba así cuando llegué».",
        },
        {
            "Una hora y media más tarde, más o menos, la tripulación anuncia por los",
            "altavoces que vais a aterrizar en el aeropuerto más cercano a tu ciudad.",
            "Lo anuncia con una voz tan tranquila que te entran ganas de gritar:",
            "¿quién demonios va a pilotar el avión?",
        },
        {
            "El avión pierde altura poco a poco y toma tierra de forma impecable, con",
            "más suavidad que muchos con piloto. Y tú te preguntas cómo es posible",
            "que una tripulación se vaya de la cabina en pleno vuelo.",
        },
        {
            "Justo antes de bajar del avión, ves que la puerta de la cabina sigue en el",
            "suelo, donde la dejaste de una patada. La cabina continúa vacía y de los",
            "pilotos no hay ni rastro. La tripulación, eso sí, te desea un buen día.",
        },
    },
    .ending = "Que tenga un buen día",
};

// Reached by option r of airplane. Three pages come first, then a paused then step to descent,
// which resolves to the es descent. In English, sea_jump makes the same kind of hop: it also lands
// in descent after a page about sinking through water while still breathing.
constinit const Scene toilet = {
    .id = "toilet",
    .pages = {
        {
            "Te levantas y vas al baño. Está ocupado, claro, así que esperas unos",
            "minutos en el pasillo, fingiendo un gran interés por el cartel de las",
            "salidas de emergencia, hasta que queda libre. Entras y cierras la puerta.",
            "Y entonces la taza suelta un ruido atronador, como si alguien hubiera",
            "tirado de la cadena de todo el avión a la vez, y eso que nadie la ha tocado.",
        },
        {
            "Notas una corriente de aire. El agujero de la taza te está aspirando, y",
            "cada vez con más fuerza, hasta que te engulle de un sorbo. Es imposible caber",
            "por un agujero tan pequeño, eso lo sabe cualquiera. Cualquiera menos la",
            "taza, que te hace pasar por él como un espagueti por una pajita.",
        },
        {
            "En lugar de salir despedid@ del avión y caer por los aires, como sería lo",
            "lógico dentro de lo ilógico, amerizas de cabeza. Te hundes más y más,",
            "y aun así respiras bajo el agua mejor que en clase turista.",
            "Los peces, si los hubiera, se morirían de envidia.",
        },
    },
    .then = {.next = &descent, .pause = true},
};

}  // namespace es
