"""The dialogues' texts, each (English, Spanish, Russian). A "|" starts a new page; a page holds at
most 160 characters. Each line is written for where the location triggers play it (see
docs/CAST.md): the location, the slot and the state the step reached."""

LINES = {
    # Location 1, Old Farmhouse: the fields, the farmhouse, the kitchen, the stable, the garden.
    "NarrativeL1Anna1": (
        "So this is Grandma's old farm... The roof leaks and the weeds are taller than me!|Brindlemoor needs me. With a little help, I'll bring this place back to life.",
        "Así que esta es la vieja granja de la abuela... ¡El techo gotea y la maleza es más alta que yo!|Brindlemoor me necesita. Con un poco de ayuda, devolveré la vida a este lugar.",
        "Так вот она, старая бабушкина ферма... Крыша течёт, а сорняки выше меня!|Бриндлмур нуждается во мне. С небольшой помощью я верну это место к жизни."),
    "NarrativeL1Anna4": (
        "The fields are clear at last! The hens already look happier.",
        "¡Por fin los campos están despejados! Las gallinas ya parecen más contentas.",
        "Поля наконец расчищены! Куры уже выглядят довольнее."),
    "NarrativeL1Josephine1": (
        "Hello, dear! I'm Josephine from the next farm. I knew your grandmother well.",
        "¡Hola, querida! Soy Josephine, de la granja de al lado. Conocí bien a tu abuela.",
        "Здравствуй, милая! Я Жозефина с соседней фермы. Я хорошо знала твою бабушку."),
    "NarrativeL1Anna5": (
        "Nice to meet you! I want to make the farm as lovely as it was in her day.",
        "¡Encantada! Quiero que la granja vuelva a ser tan bonita como en sus tiempos.",
        "Очень приятно! Я хочу, чтобы ферма снова стала такой же красивой, как при ней."),
    "NarrativeL1Josephine2": (
        "She would be so proud. The sheep are grazing again, look! Call me if you need a hand.",
        "Estaría muy orgullosa. ¡Mira, las ovejas vuelven a pastar! Llámame si necesitas ayuda.",
        "Она бы так гордилась. Смотри, овцы снова пасутся! Зови, если нужна помощь."),
    "NarrativeL1Anna6": (
        "Flowers on the porch and a lantern by the door. The farmhouse feels like home now.",
        "Flores en el porche y un farol junto a la puerta. La casa ya parece un hogar.",
        "Цветы на крыльце и фонарь у двери. Теперь дом и правда похож на дом."),
    "NarrativeL1Anna7": (
        "The kitchen is fixed! Time to bake Grandma's famous pie again.",
        "¡La cocina está arreglada! Es hora de volver a hornear la famosa tarta de la abuela.",
        "Кухня починена! Пора снова испечь знаменитый бабушкин пирог."),
    "NarrativeL1Anna8": (
        "Lettuce, carrots and tomatoes! The garden is full of good things again.",
        "¡Lechugas, zanahorias y tomates! El huerto vuelve a estar lleno de cosas buenas.",
        "Салат, морковь и помидоры! Огород снова полон всего вкусного."),
    "NarrativeL1Anna9": (
        "The farm is finished! Down the river stands the old mill. Shall we go and see it?",
        "¡La granja está terminada! Río abajo está el viejo molino. ¿Vamos a verlo?",
        "Ферма готова! Ниже по реке стоит старая мельница. Пойдём посмотрим?"),
    "NarrativeL1Tom1": (
        "Hi, I'm Tom! I fix anything with a hammer. I heard you're restoring Brindlemoor.|The mill's wheel hasn't turned in years. I'd love to help you with it.",
        "¡Hola, soy Tom! Arreglo cualquier cosa con un martillo. He oído que estás restaurando Brindlemoor.|La rueda del molino lleva años sin girar. Me encantaría ayudarte.",
        "Привет, я Том! Починю что угодно молотком. Слышал, ты восстанавливаешь Бриндлмур.|Колесо мельницы не крутится уже много лет. Я с радостью помогу."),
    "NarrativeL1Anna10": (
        "Thank you, Tom! Let's get going. Mars, come on!",
        "¡Gracias, Tom! Pongámonos en marcha. ¡Vamos, Mars!",
        "Спасибо, Том! Тогда в путь. Марс, за мной!"),
    # Location 2, Riverside Mill: the river, the water wheel, the millstones, the miller's house, the bridge.
    "NarrativeL2Tom1": (
        "Here it is, the Riverside Mill. Broken wheel, stuck stones, and the bridge is nearly gone.|Don't worry, we'll have flour again in no time!",
        "Aquí está, el molino del río. La rueda rota, las piedras atascadas y el puente casi desaparecido.|¡Tranquila, pronto volveremos a tener harina!",
        "Вот она, мельница у реки. Колесо сломано, жернова застряли, а мост почти развалился.|Не волнуйся, скоро у нас снова будет мука!"),
    "NarrativeL2Anna1": (
        "The river runs clean again and the ducks are back!",
        "¡El río vuelve a estar limpio y los patos han regresado!",
        "Река снова чистая, и утки вернулись!"),
    "NarrativeL2Tom2": (
        "And the lilies! My dad used to fish right there when I was small.",
        "¡Y los nenúfares! Mi padre pescaba justo ahí cuando yo era pequeño.",
        "И кувшинки! Мой папа рыбачил прямо там, когда я был маленьким."),
    "NarrativeL2Anna2": (
        "Listen! The water wheel is turning and singing again.",
        "¡Escucha! La rueda de agua vuelve a girar y a cantar.",
        "Слышишь? Водяное колесо снова крутится и поёт."),
    "NarrativeL2Tom3": (
        "The millstones are free. A bit of oil on the gears and they'll run like new.",
        "Las muelas están libres. Un poco de aceite en los engranajes y irán como nuevas.",
        "Жернова свободны. Немного масла на шестерёнки — и будут как новые."),
    "NarrativeL2Tom4": (
        "The bridge is sturdy again. Want to be the first to cross it?",
        "El puente vuelve a ser firme. ¿Quieres ser la primera en cruzarlo?",
        "Мост снова крепкий. Хочешь первой пройти по нему?"),
    "NarrativeL2Anna3": (
        "Of course! Oh, the view of the mill from here is wonderful.",
        "¡Claro! Oh, la vista del molino desde aquí es preciosa.",
        "Конечно! Ох, какой отсюда вид на мельницу!"),
    "NarrativeL2Tom5": (
        "Let's hang some lanterns on it. Evenings by the river will be magical.",
        "Colguemos unos faroles. Las tardes junto al río serán mágicas.",
        "Повесим на него фонарики. Вечера у реки станут волшебными."),
    "NarrativeL2Tom6": (
        "The mill grinds again! Jane is painting up on Orchard Hill. Let's see what we can do there.",
        "¡El molino vuelve a moler! Jane está pintando en la Colina del Huerto. Veamos qué podemos hacer allí.",
        "Мельница снова мелет! Джейн рисует на Садовом холме. Посмотрим, что можно сделать там."),
    # Location 3, Orchard Hill: the meadow, the apple trees, the cider barrels, the beehives, the picnic spot.
    "Narrative_L3_Tom_0_0_1": (
        "Orchard Hill! Apples used to grow here by the cartload. Hey, Jane!",
        "¡La Colina del Huerto! Aquí crecían manzanas a carretadas. ¡Eh, Jane!",
        "Садовый холм! Когда-то яблоки здесь собирали телегами. Эй, Джейн!"),
    "Narrative_L3_Jane_0_0_1": (
        "Tom! And you must be Anna. I paint this hill every spring, but it has grown so sad.",
        "¡Tom! Y tú debes de ser Anna. Pinto esta colina cada primavera, pero se ha vuelto tan triste...",
        "Том! А ты, должно быть, Анна. Я рисую этот холм каждую весну, но он стал таким печальным."),
    "Narrative_L3_Anna_0_0_1": (
        "Then let's give you something bright to paint! Trees first, then the bees.",
        "¡Entonces demos algo alegre que pintar! Primero los árboles, luego las abejas.",
        "Тогда дадим тебе что-то яркое для картины! Сначала деревья, потом пчёлы."),
    "NarrativeL3Jane1": (
        "The young apple trees are standing tall. I can already see the blossoms in my next picture.",
        "Los manzanos jóvenes ya están erguidos. Ya veo las flores en mi próximo cuadro.",
        "Молодые яблони стоят прямо. Я уже вижу цветы на своей следующей картине."),
    "Narrative_L3_Anna_3_1_1": (
        "The old beehives are clean. I hope the bees find their way home.",
        "Las viejas colmenas están limpias. Espero que las abejas encuentren el camino a casa.",
        "Старые ульи вычищены. Надеюсь, пчёлы найдут дорогу домой."),
    "NarrativeL3Anna2": (
        "Butterflies, rabbits and tulips everywhere. The whole hill is blooming!",
        "Mariposas, conejos y tulipanes por todas partes. ¡Toda la colina está en flor!",
        "Бабочки, кролики и тюльпаны повсюду. Весь холм цветёт!"),
    "NarrativeL3Tom1": (
        "A spot for picnics under the trees. I'll bring the sandwiches!",
        "Un rincón para merendar bajo los árboles. ¡Yo traigo los bocadillos!",
        "Место для пикников под деревьями. Бутерброды с меня!"),
    "Narrative_L3_Jane_4_3_1": (
        "Baskets, blankets and an umbrella for the sun. Can I paint you two having lunch here?",
        "Cestas, mantas y una sombrilla. ¿Puedo pintaros a los dos comiendo aquí?",
        "Корзинки, пледы и зонтик от солнца. Можно нарисовать вас за обедом здесь?"),
    "Narrative_L3_Tom_4_3_1": (
        "Only if I'm holding the biggest apple!",
        "¡Solo si sostengo la manzana más grande!",
        "Только если у меня в руках будет самое большое яблоко!"),
    # Location 4, Village Square: the square, the fountain, the town hall, the market tent, the clock tower.
    "NarrativeL4Anna1": (
        "The village square... Grandma told me it was always full of music. Now it's so quiet.|Let's wake it up!",
        "La plaza del pueblo... La abuela decía que siempre estaba llena de música. Ahora está tan callada.|¡Vamos a despertarla!",
        "Деревенская площадь... Бабушка говорила, что здесь всегда звучала музыка. А теперь так тихо.|Давай её разбудим!"),
    "NarrativeL4Tom1": (
        "Kids are riding bikes across the square again. Watch out for the dog!",
        "Los niños vuelven a pasear en bici por la plaza. ¡Cuidado con el perro!",
        "Дети снова катаются по площади на велосипедах. Осторожно, собака!"),
    "NarrativeL4Tom2": (
        "Balloons! Someone is planning a party, and I think it's for you.",
        "¡Globos! Alguien está preparando una fiesta, y creo que es para ti.",
        "Воздушные шары! Кто-то готовит праздник, и, кажется, для тебя."),
    "NarrativeL4Jane1": (
        "The fountain is clean. The water sparkles like paint in the sun.",
        "La fuente está limpia. El agua brilla como pintura al sol.",
        "Фонтан чистый. Вода сверкает на солнце, как краска."),
    "NarrativeL4Jane2": (
        "Doves on the fountain and flowers all round. This square is my new favourite view.",
        "Palomas en la fuente y flores alrededor. Esta plaza es mi nueva vista favorita.",
        "Голуби на фонтане и цветы вокруг. Эта площадь — мой новый любимый вид."),
    "NarrativeL4Anna2": (
        "The clock tower stands again. Now we only need the clock to tick.",
        "La torre del reloj vuelve a estar en pie. Solo falta que el reloj haga tictac.",
        "Часовая башня снова стоит. Осталось, чтобы часы пошли."),
    "NarrativeL4Anna3": (
        "Ding, dong! The bell rings over the whole village. Brindlemoor is waking up!",
        "¡Din, don! La campana suena sobre todo el pueblo. ¡Brindlemoor se despierta!",
        "Дин-дон! Колокол звенит над всей деревней. Бриндлмур просыпается!"),
    # Location 5, Bakery Lane: the lane, the oven, the shop, the flour loft, the café.
    "NarrativeL6Jane1": (
        "Bakery Lane smelled of fresh bread every morning. I miss that smell so much.",
        "El callejón de la panadería olía a pan recién hecho cada mañana. Echo tanto de menos ese olor...",
        "В Пекарном переулке каждое утро пахло свежим хлебом. Как мне не хватает этого запаха."),
    "NarrativeL6Tom1": (
        "The lanterns are lit again, and a cat has moved in. It's already acting like the owner.",
        "Los faroles vuelven a estar encendidos y un gato se ha mudado. Ya se comporta como el dueño.",
        "Фонари снова горят, а ещё здесь поселился кот. Уже ведёт себя как хозяин."),
    "NarrativeL6Anna1": (
        "Flower pots on every windowsill. The lane looks cheerful again.",
        "Macetas en cada ventana. El callejón vuelve a parecer alegre.",
        "Цветы на каждом подоконнике. Переулок снова выглядит весёлым."),
    "NarrativeL6Jane2": (
        "The oven is hot! The first loaves are almost ready.",
        "¡El horno está caliente! Las primeras hogazas ya casi están.",
        "Печь горячая! Первые буханки почти готовы."),
    "Narrative_L6_Anna_1_4_1": (
        "Baguettes and croissants, warm from the oven. Mars, no begging!",
        "Baguettes y cruasanes recién salidos del horno. ¡Mars, no se pide!",
        "Багеты и круассаны, горячие, из печи. Марс, не выпрашивай!"),
    "NarrativeL6Anna2": (
        "Cupcakes and a birthday cake in the shop window. Who could walk past that?",
        "Magdalenas y una tarta de cumpleaños en el escaparate. ¿Quién podría pasar de largo?",
        "Кексы и праздничный торт в витрине. Кто сможет пройти мимо?"),
    "NarrativeL6Tom2": (
        "The café has chairs again. One coffee for me, please, and a big slice of cake.",
        "El café vuelve a tener sillas. Un café para mí, por favor, y un buen trozo de tarta.",
        "В кафе снова есть стулья. Мне кофе, пожалуйста, и большой кусок торта."),
    "Narrative_L6_Jane_4_4_1": (
        "Flowers on the tables and cake on every plate. I'll sit here and paint all afternoon.",
        "Flores en las mesas y tarta en cada plato. Me quedaré aquí pintando toda la tarde.",
        "Цветы на столах и торт на каждой тарелке. Буду сидеть здесь и рисовать весь день."),
    # Location 6, Harbour Market: the harbour, the fish stall, the spice house, the crane, the sail loft.
    "NarrativeL7Anna0": (
        "The Harbour Market! Ships used to bring spices from far away. Now the stalls are empty.",
        "¡El mercado del puerto! Los barcos traían especias de muy lejos. Ahora los puestos están vacíos.",
        "Портовый рынок! Сюда привозили пряности из дальних стран. А теперь прилавки пусты."),
    "NarrativeL7Anna3": (
        "The fish stall is open. Fresh fish, straight from the boats!",
        "El puesto de pescado está abierto. ¡Pescado fresco, directo de las barcas!",
        "Рыбный прилавок открыт. Свежая рыба прямо с лодок!"),
    "NarrativeL7Anna4": (
        "Chillies and garlic hang by the door of the spice house. It smells like an adventure!",
        "Guindillas y ajos cuelgan en la puerta de la casa de especias. ¡Huele a aventura!",
        "У дверей лавки пряностей висят перцы и чеснок. Пахнет приключениями!"),
    "Narrative_L7_Anna_3_2_1": (
        "Josephine? What are you doing at the harbour?",
        "¿Josephine? ¿Qué haces en el puerto?",
        "Жозефина? Что ты делаешь в порту?"),
    "Narrative_L7_Josephine_3_2_1": (
        "My brother was the crane man here. When he saw it turning again, he called me at once!",
        "Mi hermano manejaba la grúa aquí. ¡Cuando la vio girar de nuevo, me llamó enseguida!",
        "Мой брат работал здесь на кране. Когда увидел, что кран снова крутится, сразу мне позвонил!"),
    "Narrative_L7_Anna_3_2_2": (
        "So the crates can go from ship to shore again. The market will fill up in no time.",
        "Así las cajas podrán volver a ir del barco al muelle. El mercado se llenará enseguida.",
        "Значит, ящики снова поедут с кораблей на берег. Рынок быстро наполнится."),
    "Narrative_L7_Josephine_3_2_2": (
        "Just like in the old days. Thank you, Anna.",
        "Como en los viejos tiempos. Gracias, Anna.",
        "Совсем как в старые времена. Спасибо, Анна."),
    "NarrativeL7Anna2": (
        "The sail loft is busy again. New sails for every boat in the harbour!",
        "El taller de velas vuelve a tener trabajo. ¡Velas nuevas para cada barca del puerto!",
        "В парусной мастерской снова кипит работа. Новые паруса для каждой лодки в порту!"),
    "NarrativeL7Anna1": (
        "Boats are rowing in and a big ship is at anchor. The harbour lives again!",
        "Llegan barcas a remo y un gran barco ha echado el ancla. ¡El puerto vuelve a vivir!",
        "Лодки причаливают, а на якоре стоит большой корабль. Порт снова ожил!"),
    "NarrativeL7Anna5": (
        "Gulls, sails and the smell of the sea. I could stay at this harbour forever.",
        "Gaviotas, velas y olor a mar. Podría quedarme en este puerto para siempre.",
        "Чайки, паруса и запах моря. Я могла бы остаться в этом порту навсегда."),
    # Location 7, Windy Meadow: the meadow, the windmill, the sheep barn, the flower beds, the pond.
    "NarrativeL8Anna0": (
        "Windy Meadow. The old windmill has lost its sails, and the pond is full of leaves.",
        "El Prado Ventoso. El viejo molino de viento ha perdido sus aspas y el estanque está lleno de hojas.",
        "Ветреный луг. Старая ветряная мельница потеряла крылья, а пруд завален листьями."),
    "NarrativeL8Anna1": (
        "The windmill has a new roof. Now it needs its sails.",
        "El molino de viento tiene tejado nuevo. Ahora le faltan las aspas.",
        "У мельницы новая крыша. Теперь нужны крылья."),
    "NarrativeL8Anna2": (
        "The sails are up! Come on, wind, give them a push.",
        "¡Las aspas ya están puestas! Vamos, viento, dales un empujón.",
        "Крылья на месте! Ну же, ветер, подтолкни их."),
    "NarrativeL8Jim2": (
        "Well I never! That windmill hasn't turned since I was a boy. I'm Jim, from the lighthouse.",
        "¡Quién lo diría! Ese molino no giraba desde que yo era un niño. Soy Jim, el del faro.",
        "Вот это да! Эта мельница не крутилась с тех пор, как я был мальчишкой. Я Джим, с маяка."),
    "NarrativeL8Anna4": (
        "Nice to meet you, Jim! Is the lighthouse far from here?",
        "¡Encantada, Jim! ¿Está lejos el faro?",
        "Очень приятно, Джим! А маяк далеко отсюда?"),
    "NarrativeL8Jim3": (
        "Just past the cliffs. It's dark these days... but one thing at a time.",
        "Justo después de los acantilados. Ahora está a oscuras... pero vayamos paso a paso.",
        "Сразу за утёсами. Сейчас он не светит... но всему своё время."),
    "NarrativeL8Andres1": (
        "Hola! I'm Andres, the gardener. You cleared my flower beds, so now I plant!",
        "¡Hola! Soy Andrés, el jardinero. Has limpiado mis parterres, ¡así que ahora planto!",
        "Привет! Я Андрес, садовник. Ты расчистила мои клумбы, теперь я буду сажать!"),
    "NarrativeL8Andres3": (
        "Tulips, sunflowers, roses! My friends would love to see this. May I invite them over?",
        "¡Tulipanes, girasoles, rosas! A mis amigos les encantaría verlo. ¿Puedo invitarlos?",
        "Тюльпаны, подсолнухи, розы! Моим друзьям бы понравилось. Можно их пригласить?"),
    "NarrativeL8Jim1": (
        "Andres said there were flowers to see. He didn't say they'd be this grand!",
        "Andrés dijo que había flores que ver. ¡No dijo que fueran tan espléndidas!",
        "Андрес сказал, что тут есть на что посмотреть. Но не сказал, что так красиво!"),
    "NarrativeL8Batty1": (
        "I'm Batty, I look after every sick animal around here. Meadows like this keep them healthy.",
        "Soy Batty, cuido de todos los animales enfermos de la zona. Prados así los mantienen sanos.",
        "Я Бэтти, лечу всех больных зверей в округе. Такие луга берегут их здоровье."),
    "NarrativeL8Anna3": (
        "Friends, flowers and a windmill turning. This meadow is a happy place again.",
        "Amigos, flores y un molino que gira. Este prado vuelve a ser un lugar feliz.",
        "Друзья, цветы и крутящаяся мельница. Этот луг снова счастливое место."),
    "NarrativeL8Andres2": (
        "The pond is clear. Frogs tonight, I promise you a concert!",
        "El estanque está limpio. ¡Esta noche ranas, te prometo un concierto!",
        "Пруд чистый. Сегодня вечером лягушки — обещаю концерт!"),
    # Location 8, Lighthouse Point: the point, the lighthouse, the keeper's cottage, the boat shed, the mast.
    "NarrativeL9Jim0": (
        "Welcome to Lighthouse Point. For forty years I kept its light burning.",
        "Bienvenida a la Punta del Faro. Durante cuarenta años mantuve encendida su luz.",
        "Добро пожаловать на Маячный мыс. Сорок лет я поддерживал здесь огонь."),
    "NarrativeL9Anna1": (
        "Then we'll light it again, Jim. Brindlemoor should see it from every hill.",
        "Entonces volveremos a encenderla, Jim. Brindlemoor debería verla desde cada colina.",
        "Тогда мы зажжём его снова, Джим. Пусть Бриндлмур видит его с каждого холма."),
    "NarrativeL9Jim1": (
        "Ha! Your grandmother said the same words, long ago. Let's get to work.",
        "¡Ja! Tu abuela dijo esas mismas palabras hace mucho. Manos a la obra.",
        "Ха! Твоя бабушка когда-то сказала то же самое. За работу."),
    "NarrativeL9Anna2": (
        "The lighthouse walls are patched. Next, the lamp!",
        "Los muros del faro están reparados. ¡Ahora, la lámpara!",
        "Стены маяка залатаны. Теперь — фонарь!"),
    "NarrativeL9Jim4": (
        "Look at her shine! Ships will find their way home again. Thank you, Anna.",
        "¡Mira cómo brilla! Los barcos volverán a encontrar el camino a casa. Gracias, Anna.",
        "Смотри, как сияет! Корабли снова найдут дорогу домой. Спасибо, Анна."),
    "NarrativeL9Jim2": (
        "My old cottage, with a new roof. I might move back in!",
        "Mi vieja casita, con tejado nuevo. ¡A lo mejor vuelvo a vivir aquí!",
        "Мой старый домик с новой крышей. Пожалуй, вернусь сюда жить!"),
    "NarrativeL9Jim3": (
        "The boat shed is open. My little canoe is still in there, can you believe it?",
        "El cobertizo de las barcas está abierto. Mi pequeña canoa sigue ahí dentro, ¿te lo puedes creer?",
        "Лодочный сарай открыт. Моё старое каноэ всё ещё там, представляешь?"),
    "NarrativeL9Anna3": (
        "Flags on the mast, waving over the sea. From here I can see every place we brought back.",
        "Banderas en el mástil ondeando sobre el mar. Desde aquí veo todos los lugares que hemos recuperado.",
        "Флаги на мачте развеваются над морем. Отсюда видно все места, которые мы вернули к жизни."),
    # Location index 10, Moorland Inn (kept for a later location).
    "Narrative_L10_Anna_0": (
        "The Moorland Inn, where travellers once rested. Its doors have been shut for years.",
        "La posada del páramo, donde descansaban los viajeros. Sus puertas llevan años cerradas.",
        "Трактир на пустоши, где когда-то отдыхали путники. Его двери закрыты уже много лет."),
    "Narrative_L10_Anna_1_2_1": (
        "The inn's front is fixed. Is anyone there?",
        "La fachada de la posada está arreglada. ¿Hay alguien?",
        "Фасад трактира починен. Есть кто-нибудь?"),
    "Narrative_L10_Gilroy_1_2_2": (
        "Gilroy, at your service! I ran this inn before it fell quiet.",
        "¡Gilroy, a su servicio! Yo llevaba esta posada antes de que quedara en silencio.",
        "Гилрой, к вашим услугам! Я держал этот трактир, пока он не опустел."),
    "Narrative_L10_Anna_1_2_3": (
        "Then let's open it together, Gilroy.",
        "Entonces abrámosla juntos, Gilroy.",
        "Тогда откроем его вместе, Гилрой."),
    "Narrative_L10_Gilroy_3_3": (
        "Fresh beds, warm blankets. Guests will sleep like kings.",
        "Camas limpias y mantas calientes. Los huéspedes dormirán como reyes.",
        "Свежие постели, тёплые одеяла. Гости будут спать как короли."),
    "Narrative_L10_Sofia_4_3": (
        "I'm Sofia, Gilroy's daughter. May I pick the flowers for the tables?",
        "Soy Sofía, la hija de Gilroy. ¿Puedo elegir las flores para las mesas?",
        "Я София, дочь Гилроя. Можно я выберу цветы для столов?"),
    "Narrative_L10_Anna_4_4": (
        "The inn is open again! Come in, everyone, come in!",
        "¡La posada vuelve a estar abierta! ¡Pasad todos, pasad!",
        "Трактир снова открыт! Заходите все, заходите!"),
    # The cooking event's location (index 1001).
    "Narrative_L1001_Chef_0": (
        "Bonjour! I am the Chef. My kitchen is a disaster, but together we will cook something fine.",
        "¡Bonjour! Soy el Chef. Mi cocina es un desastre, pero juntos cocinaremos algo exquisito.",
        "Бонжур! Я Шеф. Моя кухня в ужасном состоянии, но вместе мы приготовим что-то чудесное."),
    "Narrative_L1001_Chef_1_2": (
        "The stove works again. Now we can simmer a proper soup.",
        "El fogón vuelve a funcionar. Ahora podemos cocer una buena sopa.",
        "Плита снова работает. Теперь можно сварить настоящий суп."),
    "Narrative_L1001_Chef_2_1": (
        "Clean tables at last. A chef needs room to work!",
        "Por fin mesas limpias. ¡Un chef necesita espacio para trabajar!",
        "Наконец-то чистые столы. Шефу нужно место для работы!"),
    "Narrative_L1001_Chef_3_3": (
        "The pantry is full. Herbs, cheese, and the best butter in Brindlemoor.",
        "La despensa está llena. Hierbas, queso y la mejor mantequilla de Brindlemoor.",
        "Кладовая полна. Травы, сыр и лучшее масло в Бриндлмуре."),
    "Narrative_L1001_Chef_4_2": (
        "The dining room is ready. Tonight, we serve a feast!",
        "El comedor está listo. ¡Esta noche servimos un banquete!",
        "Обеденный зал готов. Сегодня вечером у нас пир!"),
    # The animal park's location (index 1002).
    "Narrative_L1002_Anna_0_0_1": (
        "Josephine, is this the animal park you told me about?",
        "Josephine, ¿este es el parque de animales del que me hablaste?",
        "Жозефина, это тот самый парк животных, о котором ты рассказывала?"),
    "Narrative_L1002_Josephine_0_0_1": (
        "It is. The animals miss their keepers. Let's give them a proper home.",
        "Así es. Los animales echan de menos a sus cuidadores. Démosles un buen hogar.",
        "Да. Животные скучают по смотрителям. Давай устроим им настоящий дом."),
    "Narrative_L1002_Anna_0_1_1": (
        "The paths are swept. The goats are already trotting about.",
        "Los caminos están barridos. Las cabras ya trotan por ahí.",
        "Дорожки подметены. Козы уже носятся вовсю."),
    "Narrative_L1002_Josephine_0_4_1": (
        "Green lawns, clean ponds and happy animals. Just as it should be.",
        "Césped verde, estanques limpios y animales felices. Como debe ser.",
        "Зелёные лужайки, чистые пруды и счастливые звери. Так и должно быть."),
    "Narrative_L1002_Anna_4_3_1": (
        "The feeding house is done. Nobody goes hungry here any more.",
        "La casa de comidas está lista. Aquí ya nadie pasa hambre.",
        "Кормовой домик готов. Здесь больше никто не останется голодным."),
    # Mars's hints on the field and in the menus.
    "NarrativeL1Dog1": (
        "Woof! I'm Mars, Anna's dog. Let's go to the field: merging things there brings the farm what it needs!",
        "¡Guau! Soy Mars, el perro de Anna. Vamos al campo: ¡al combinar cosas allí la granja obtiene lo que necesita!",
        "Гав! Я Марс, пёс Анны. Пойдём на поле: объединяя там предметы, мы добудем всё нужное ферме!"),
    "NarrativeTutorial_Step2_01": (
        "Tap a generator to make things. Then drag two equal things together to merge them!",
        "Toca un generador para crear cosas. ¡Luego arrastra dos cosas iguales juntas para combinarlas!",
        "Нажми на генератор, чтобы создать предметы. Потом перетащи два одинаковых друг на друга, чтобы объединить!"),
    "NarrativeTutorial_Step2_02": (
        "A spatula! Keep merging until the quest has everything it asks for.",
        "¡Una espátula! Sigue combinando hasta que la misión tenga todo lo que pide.",
        "Лопатка! Объединяй дальше, пока у задания не будет всего, что нужно."),
    "NarrativeTutorial_Step2_03": (
        "The quest is ready! Complete it, then let's go to the farm and see what changes.",
        "¡La misión está lista! Complétala y vamos a la granja a ver qué cambia.",
        "Задание готово! Выполни его, и пойдём на ферму посмотрим, что изменится."),
    "NarrativeTutorial_Step3_01": (
        "See? Every quest you finish fixes up a piece of the farm. Woof!",
        "¿Ves? Cada misión que completas arregla un trocito de la granja. ¡Guau!",
        "Видишь? Каждое выполненное задание чинит кусочек фермы. Гав!"),
    "NarrativeTutorial_Step4_01": (
        "Let's get the next part ready. Make more things on the field for the new quest.",
        "Preparemos la siguiente parte. Crea más cosas en el campo para la nueva misión.",
        "Подготовим следующую часть. Создай на поле новые предметы для нового задания."),
    "NarrativeTutorial_Step4_02": (
        "Wonderful! Let's go and see it on the farm.",
        "¡Maravilloso! Vamos a verlo en la granja.",
        "Чудесно! Пойдём посмотрим на ферме."),
    "NarrativeTutorial_Step5_01": (
        "Generators use energy. When it runs low, it comes back by itself over time.",
        "Los generadores usan energía. Cuando se agota, vuelve sola con el tiempo.",
        "Генераторы тратят энергию. Когда она кончается, она со временем восстанавливается сама."),
    "NarrativeTutorial_Step6_01": (
        "Some generators need a little rest before they make more. Merge what you have meanwhile.",
        "Algunos generadores necesitan descansar antes de crear más. Mientras, combina lo que tienes.",
        "Некоторым генераторам нужно отдохнуть. А пока объединяй то, что есть."),
    "NarrativeTutorial_Step7_01": (
        "A box! Tap it to see what's inside. Woof!",
        "¡Una caja! Tócala para ver qué hay dentro. ¡Guau!",
        "Коробка! Нажми на неё и посмотри, что внутри. Гав!"),
    "NarrativeTutorial_Step8_01": (
        "A new level! Tap the star up top to collect your reward.",
        "¡Un nuevo nivel! Toca la estrella de arriba para recoger tu premio.",
        "Новый уровень! Нажми на звезду наверху, чтобы забрать награду."),
    "NarrativeTutorial_Step10_01": (
        "In a hurry? A few gems make a resting generator work again at once.",
        "¿Tienes prisa? Unas gemas hacen que un generador en descanso vuelva a funcionar al momento.",
        "Торопишься? Несколько самоцветов сразу разбудят отдыхающий генератор."),
    "NarrativeTutorial_Step11_01": (
        "Your backpack keeps things for later. Drop an object on it to put it away.",
        "Tu mochila guarda cosas para más tarde. Suelta un objeto sobre ella para guardarlo.",
        "Рюкзак хранит вещи на потом. Брось на него предмет, чтобы убрать его."),
    "NarrativeTutorialShop1": (
        "The shop is open! Tap its button to see what's on offer.",
        "¡La tienda está abierta! Toca su botón para ver qué ofrece.",
        "Магазин открыт! Нажми на его кнопку, чтобы посмотреть товары."),
    "NarrativeTutorialShop2": (
        "Here you can buy objects for coins. Sniff around, there's something new every day!",
        "Aquí puedes comprar objetos con monedas. ¡Husmea un poco, cada día hay algo nuevo!",
        "Здесь можно купить предметы за монеты. Принюхайся, каждый день тут что-то новое!"),
    "NarrativeTutorialFeededGen": (
        "This one is hungry! Feed it the right objects and it will make more for you.",
        "¡Este tiene hambre! Dale los objetos adecuados y creará más para ti.",
        "Этот проголодался! Накорми его нужными предметами, и он сделает для тебя ещё."),
    "NarrativeTutorialEventScreen": (
        "These are events: special fields with their own quests and prizes. They don't last long, so come back often!",
        "Estos son los eventos: campos especiales con sus propias misiones y premios. Duran poco, ¡vuelve a menudo!",
        "Это события: особые поля со своими заданиями и призами. Они недолгие, так что заглядывай почаще!"),
    "NarrativeTutorialChest1": (
        "A chest! Tap it on the field to open it.",
        "¡Un cofre! Tócalo en el campo para abrirlo.",
        "Сундук! Нажми на него на поле, чтобы открыть."),
    "NarrativeTutorialChest2": (
        "Chests hold coins, gems and objects. Open every one you find!",
        "Los cofres tienen monedas, gemas y objetos. ¡Abre todos los que encuentres!",
        "В сундуках монеты, самоцветы и предметы. Открывай все, что найдёшь!"),
    "NarrativeTutorialPrize": (
        "A prize! Tap it to collect it.",
        "¡Un premio! Tócalo para recogerlo.",
        "Приз! Нажми, чтобы забрать его."),
    "NarrativeTutorialGeneration": (
        "Generators make new objects. Tap one to try it.",
        "Los generadores crean objetos nuevos. Toca uno para probarlo.",
        "Генераторы создают новые предметы. Нажми на один, чтобы попробовать."),
    "NarrativeNotificationDog": (
        "Shall I bark when your energy is full and the generators are ready? I'll send you a notification.",
        "¿Ladro cuando tu energía esté llena y los generadores listos? Te enviaré una notificación.",
        "Залаять, когда энергия восстановится и генераторы будут готовы? Я пришлю уведомление."),
    # Requests and the timed fields' lines.
    "Narrative_Leaderboard_Activate": (
        "Every week players race for the most points. Want to join the weekly table?",
        "Cada semana los jugadores compiten por más puntos. ¿Quieres unirte a la tabla semanal?",
        "Каждую неделю игроки соревнуются за очки. Хочешь участвовать в недельной таблице?"),
    "Narrative_Leaderboard_FirstScores": (
        "You're on the table! Every quest you complete earns points.",
        "¡Ya estás en la tabla! Cada misión que completas suma puntos.",
        "Ты в таблице! Каждое выполненное задание приносит очки."),
    "Narrative_Leaderboard_UpgradesInfo": (
        "Renovation steps on the location earn the most points.",
        "Las mejoras en la ubicación son las que más puntos dan.",
        "Больше всего очков приносят улучшения на локации."),
    "Narrative_Leaderboard_NotAvailable": (
        "The weekly table is asleep right now. Try again later!",
        "La tabla semanal está dormida ahora mismo. ¡Vuelve a intentarlo más tarde!",
        "Недельная таблица сейчас спит. Попробуй позже!"),
    "Narrative_SpecialLevel_Locked": (
        "This kitchen is not open yet. Finish more of the story first.",
        "Esta cocina aún no está abierta. Primero avanza más en la historia.",
        "Эта кухня ещё закрыта. Сначала пройди дальше по истории."),
    "Narrative_SpecialLevel_NoLives": (
        "You're out of tries for now. They come back soon!",
        "Te has quedado sin intentos por ahora. ¡Pronto vuelven!",
        "Попытки пока закончились. Скоро они вернутся!"),
    "Narrative_Special_Paris_Complete": (
        "Magnifique! Every dish is served.",
        "¡Magnifique! Todos los platos están servidos.",
        "Манифик! Все блюда поданы."),
    "Narrative_Special_Paris_Certificate_Needed": (
        "You need a chef's certificate to cook here.",
        "Necesitas un certificado de chef para cocinar aquí.",
        "Чтобы готовить здесь, нужен поварской сертификат."),
    "Narrative_SpecialLevel_AvailableNew": (
        "A new recipe is waiting. Shall we cook it?",
        "Te espera una receta nueva. ¿La cocinamos?",
        "Ждёт новый рецепт. Приготовим?"),
    "Narrative_SpecialLevel_AvailableFirst": (
        "My kitchen is open for you. Shall we cook our first dish?",
        "Mi cocina está abierta para ti. ¿Cocinamos nuestro primer plato?",
        "Моя кухня открыта для тебя. Приготовим первое блюдо?"),
    "Narrative_SpecialLevel_NoLevelsAvailableWithCountNoAsk": (
        "No recipes left for today. Come back for {[COUNT]} more tomorrow!",
        "No quedan recetas por hoy. ¡Vuelve mañana a por {[COUNT]} más!",
        "На сегодня рецептов больше нет. Возвращайся завтра, будет ещё {[COUNT]}!"),
    "Narrative_Special_Paris_LockedStoryMode": (
        "Finish your story quests first, then my kitchen is yours.",
        "Termina primero tus misiones de la historia y mi cocina será tuya.",
        "Сначала выполни задания истории, а потом моя кухня твоя."),
    "Narrative_Special_Zoo_End": (
        "The park closes for now. Thank you for visiting the animals!",
        "El parque cierra por ahora. ¡Gracias por visitar a los animales!",
        "Парк пока закрывается. Спасибо, что навестила зверей!"),
    "Narrative_Special_Zoo_Complete": (
        "Every animal is fed and happy. Well done!",
        "Todos los animales están alimentados y felices. ¡Bien hecho!",
        "Все звери сыты и довольны. Молодец!"),
    "Narrative_SpecialFood_Tutorial": (
        "Give each animal the food it likes. Woof, not that one!",
        "Dale a cada animal la comida que le gusta. ¡Guau, esa no!",
        "Дай каждому зверю его любимую еду. Гав, только не эту!"),
    "Narrative_Special_Zoo_Activation": (
        "The animal park needs help for a few days.",
        "El parque de animales necesita ayuda durante unos días.",
        "Парку животных нужна помощь на несколько дней."),
    "Narrative_Special_Zoo_ActivationQuestion": (
        "Will you come and feed the animals with me?",
        "¿Vienes a dar de comer a los animales conmigo?",
        "Пойдёшь со мной кормить зверей?"),
    "Narrative_Special_Clinic_End": (
        "The clinic closes for now. The animals thank you!",
        "La clínica cierra por ahora. ¡Los animales te lo agradecen!",
        "Клиника пока закрывается. Звери говорят тебе спасибо!"),
    "Narrative_Special_Clinic_Complete": (
        "Every patient is well again. You'd make a fine vet!",
        "Todos los pacientes están bien. ¡Serías una gran veterinaria!",
        "Все пациенты здоровы. Из тебя вышел бы отличный ветеринар!"),
    "Narrative_Special_Timer_Tutorial": (
        "Be quick: the clock is running for every patient.",
        "Date prisa: el reloj corre para cada paciente.",
        "Поторопись: для каждого пациента идёт время."),
    "Narrative_Special_Clinic_Activation_1": (
        "The animal clinic is full of patients today.",
        "La clínica de animales está llena de pacientes hoy.",
        "Сегодня в ветклинике полно пациентов."),
    "Narrative_Special_Clinic_Activation_2": (
        "Will you help me look after them?",
        "¿Me ayudas a cuidarlos?",
        "Поможешь мне за ними ухаживать?"),
    "Narrative_Special_Clinic_Activation_3": (
        "Shall we open the clinic again?",
        "¿Volvemos a abrir la clínica?",
        "Откроем клинику снова?"),
}

CHEST = {
    "GOLD": ("A golden chest! It holds the finest things: gems, coins and rare objects.",
             "¡Un cofre dorado! Guarda lo mejor: gemas, monedas y objetos raros.",
             "Золотой сундук! В нём самое лучшее: самоцветы, монеты и редкие предметы."),
    "SILVER": ("A silver chest, full of coins and useful objects.",
               "Un cofre de plata, lleno de monedas y objetos útiles.",
               "Серебряный сундук, полный монет и полезных предметов."),
    "BLUE": ("A blue chest: energy and a few surprises.",
             "Un cofre azul: energía y alguna sorpresa.",
             "Синий сундук: энергия и пара сюрпризов."),
    "GREEN": ("A green chest: seeds and things for the garden.",
              "Un cofre verde: semillas y cosas para el huerto.",
              "Зелёный сундук: семена и вещи для огорода."),
    "PINK": ("A pink chest, sweet as cake!",
             "¡Un cofre rosa, dulce como una tarta!",
             "Розовый сундук, сладкий, как торт!"),
    "BLACK": ("A black chest. Who knows what's inside? Woof!",
              "Un cofre negro. ¿Quién sabe qué hay dentro? ¡Guau!",
              "Чёрный сундук. Кто знает, что внутри? Гав!"),
    "CASKET_GOLD": ("A little golden casket with something precious inside.",
                    "Un pequeño joyero dorado con algo valioso dentro.",
                    "Маленькая золотая шкатулка с чем-то ценным внутри."),
    "GHOST": ("A ghostly chest! Don't be scared, the prizes are real.",
              "¡Un cofre fantasma! No te asustes, los premios son reales.",
              "Призрачный сундук! Не бойся, призы настоящие."),
    "WINNER": ("The winner's chest, for the best of the week!",
               "¡El cofre del ganador, para los mejores de la semana!",
               "Сундук победителя для лучших за неделю!"),
    "MAGICAL": ("A magical chest that sparkles with surprises.",
                "Un cofre mágico que brilla de sorpresas.",
                "Волшебный сундук, сверкающий сюрпризами."),
    "ROCKET": ("A rocket chest! It speeds up your generators.",
               "¡Un cofre cohete! Acelera tus generadores.",
               "Сундук-ракета! Он ускоряет генераторы."),
}

NAMES = {
    "Anna": ("Anna", "Anna", "Анна"), "Mars": ("Mars", "Mars", "Марс"), "Tom": ("Tom", "Tom", "Том"),
    "Jane": ("Jane", "Jane", "Джейн"), "Andres": ("Andres", "Andrés", "Андрес"), "Jim": ("Jim", "Jim", "Джим"),
    "Batty": ("Batty", "Batty", "Бэтти"), "Chef": ("Chef", "Chef", "Шеф"), "Gilroy": ("Gilroy", "Gilroy", "Гилрой"),
    "Sofia": ("Sofia", "Sofía", "София"), "Josephine": ("Josephine", "Josephine", "Жозефина"),
}

OTHER = {
    # The back-narrative bubble beside a tapped renovated object: one of these, at random.
    "BackNarrative/": (
        "Looks lovely, doesn't it?|Grandma would smile at this.|Woof! Mars approves.|All fixed, good as new!|I could look at this all day.|Brindlemoor is getting prettier!",
        "¿Verdad que queda precioso?|La abuela sonreiría al verlo.|¡Guau! Mars lo aprueba.|¡Arreglado, como nuevo!|Podría mirarlo todo el día.|¡Brindlemoor está cada vez más bonito!",
        "Красиво, правда?|Бабушка бы улыбнулась.|Гав! Марс одобряет.|Всё починено, как новое!|На это можно смотреть весь день.|Бриндлмур становится всё краше!"),
    # The story popup.
    "STORY_TITLE": ("Story", "Historia", "История"),
    "STORY_CHAPTER": ("Chapter {[0]}: {[1]}", "Capítulo {[0]}: {[1]}", "Глава {[0]}: {[1]}"),
    "STORY_CHAPTER_COMING": ("More chapters coming soon", "Pronto habrá más capítulos", "Скоро новые главы"),
    "STORY_REWARD_TAKE": ("Take", "Recoger", "Забрать"),
}
