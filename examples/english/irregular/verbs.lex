# Irregular verbs: infinitive, third person singular, past, past participle
# and present participle, each form written as lemma and tags, a TAB, and the form.

be<V><Inf>	be
be<V><3sg>	is
be<V><Past>	was
be<V><PastPart>	been
be<V><PresPart>	being

become<V><Inf>	become
become<V><3sg>	becomes
become<V><Past>	became
become<V><PastPart>	become
become<V><PresPart>	becoming

begin<V><Inf>	begin
begin<V><3sg>	begins
begin<V><Past>	began
begin<V><PastPart>	begun
begin<V><PresPart>	beginning

break<V><Inf>	break
break<V><3sg>	breaks
break<V><Past>	broke
break<V><PastPart>	broken
break<V><PresPart>	breaking

bring<V><Inf>	bring
bring<V><3sg>	brings
bring<V><Past>	brought
bring<V><PastPart>	brought
bring<V><PresPart>	bringing

build<V><Inf>	build
build<V><3sg>	builds
build<V><Past>	built
build<V><PastPart>	built
build<V><PresPart>	building

buy<V><Inf>	buy
buy<V><3sg>	buys
buy<V><Past>	bought
buy<V><PastPart>	bought
buy<V><PresPart>	buying

catch<V><Inf>	catch
catch<V><3sg>	catches
catch<V><Past>	caught
catch<V><PastPart>	caught
catch<V><PresPart>	catching

choose<V><Inf>	choose
choose<V><3sg>	chooses
choose<V><Past>	chose
choose<V><PastPart>	chosen
choose<V><PresPart>	choosing

come<V><Inf>	come
come<V><3sg>	comes
come<V><Past>	came
come<V><PastPart>	come
come<V><PresPart>	coming

do<V><Inf>	do
do<V><3sg>	does
do<V><Past>	did
do<V><PastPart>	done
do<V><PresPart>	doing

drink<V><Inf>	drink
drink<V><3sg>	drinks
drink<V><Past>	drank
drink<V><PastPart>	drunk
drink<V><PresPart>	drinking

drive<V><Inf>	drive
drive<V><3sg>	drives
drive<V><Past>	drove
drive<V><PastPart>	driven
drive<V><PresPart>	driving

eat<V><Inf>	eat
eat<V><3sg>	eats
eat<V><Past>	ate
eat<V><PastPart>	eaten
eat<V><PresPart>	eating

fall<V><Inf>	fall
fall<V><3sg>	falls
fall<V><Past>	fell
fall<V><PastPart>	fallen
fall<V><PresPart>	falling

feel<V><Inf>	feel
feel<V><3sg>	feels
feel<V><Past>	felt
feel<V><PastPart>	felt
feel<V><PresPart>	feeling

find<V><Inf>	find
find<V><3sg>	finds
find<V><Past>	found
find<V><PastPart>	found
find<V><PresPart>	finding

fly<V><Inf>	fly
fly<V><3sg>	flies
fly<V><Past>	flew
fly<V><PastPart>	flown
fly<V><PresPart>	flying

get<V><Inf>	get
get<V><3sg>	gets
get<V><Past>	got
get<V><PastPart>	got
get<V><PresPart>	getting

give<V><Inf>	give
give<V><3sg>	gives
give<V><Past>	gave
give<V><PastPart>	given
give<V><PresPart>	giving

go<V><Inf>	go
go<V><3sg>	goes
go<V><Past>	went
go<V><PastPart>	gone
go<V><PresPart>	going

grow<V><Inf>	grow
grow<V><3sg>	grows
grow<V><Past>	grew
grow<V><PastPart>	grown
grow<V><PresPart>	growing

have<V><Inf>	have
have<V><3sg>	has
have<V><Past>	had
have<V><PastPart>	had
have<V><PresPart>	having

hear<V><Inf>	hear
hear<V><3sg>	hears
hear<V><Past>	heard
hear<V><PastPart>	heard
hear<V><PresPart>	hearing

hold<V><Inf>	hold
hold<V><3sg>	holds
hold<V><Past>	held
hold<V><PastPart>	held
hold<V><PresPart>	holding

keep<V><Inf>	keep
keep<V><3sg>	keeps
keep<V><Past>	kept
keep<V><PastPart>	kept
keep<V><PresPart>	keeping

know<V><Inf>	know
know<V><3sg>	knows
know<V><Past>	knew
know<V><PastPart>	known
know<V><PresPart>	knowing

leave<V><Inf>	leave
leave<V><3sg>	leaves
leave<V><Past>	left
leave<V><PastPart>	left
leave<V><PresPart>	leaving

let<V><Inf>	let
let<V><3sg>	lets
let<V><Past>	let
let<V><PastPart>	let
let<V><PresPart>	letting

lose<V><Inf>	lose
lose<V><3sg>	loses
lose<V><Past>	lost
lose<V><PastPart>	lost
lose<V><PresPart>	losing

make<V><Inf>	make
make<V><3sg>	makes
make<V><Past>	made
make<V><PastPart>	made
make<V><PresPart>	making

meet<V><Inf>	meet
meet<V><3sg>	meets
meet<V><Past>	met
meet<V><PastPart>	met
meet<V><PresPart>	meeting

read<V><Inf>	read
read<V><3sg>	reads
read<V><Past>	read
read<V><PastPart>	read
read<V><PresPart>	reading

ride<V><Inf>	ride
ride<V><3sg>	rides
ride<V><Past>	rode
ride<V><PastPart>	ridden
ride<V><PresPart>	riding

run<V><Inf>	run
run<V><3sg>	runs
run<V><Past>	ran
run<V><PastPart>	run
run<V><PresPart>	running

say<V><Inf>	say
say<V><3sg>	says
say<V><Past>	said
say<V><PastPart>	said
say<V><PresPart>	saying

see<V><Inf>	see
see<V><3sg>	sees
see<V><Past>	saw
see<V><PastPart>	seen
see<V><PresPart>	seeing

send<V><Inf>	send
send<V><3sg>	sends
send<V><Past>	sent
send<V><PastPart>	sent
send<V><PresPart>	sending

sing<V><Inf>	sing
sing<V><3sg>	sings
sing<V><Past>	sang
sing<V><PastPart>	sung
sing<V><PresPart>	singing

sit<V><Inf>	sit
sit<V><3sg>	sits
sit<V><Past>	sat
sit<V><PastPart>	sat
sit<V><PresPart>	sitting

sleep<V><Inf>	sleep
sleep<V><3sg>	sleeps
sleep<V><Past>	slept
sleep<V><PastPart>	slept
sleep<V><PresPart>	sleeping

speak<V><Inf>	speak
speak<V><3sg>	speaks
speak<V><Past>	spoke
speak<V><PastPart>	spoken
speak<V><PresPart>	speaking

stand<V><Inf>	stand
stand<V><3sg>	stands
stand<V><Past>	stood
stand<V><PastPart>	stood
stand<V><PresPart>	standing

swim<V><Inf>	swim
swim<V><3sg>	swims
swim<V><Past>	swam
swim<V><PastPart>	swum
swim<V><PresPart>	swimming

take<V><Inf>	take
take<V><3sg>	takes
take<V><Past>	took
take<V><PastPart>	taken
take<V><PresPart>	taking

teach<V><Inf>	teach
teach<V><3sg>	teaches
teach<V><Past>	taught
teach<V><PastPart>	taught
teach<V><PresPart>	teaching

tell<V><Inf>	tell
tell<V><3sg>	tells
tell<V><Past>	told
tell<V><PastPart>	told
tell<V><PresPart>	telling

think<V><Inf>	think
think<V><3sg>	thinks
think<V><Past>	thought
think<V><PastPart>	thought
think<V><PresPart>	thinking

throw<V><Inf>	throw
throw<V><3sg>	throws
throw<V><Past>	threw
throw<V><PastPart>	thrown
throw<V><PresPart>	throwing

write<V><Inf>	write
write<V><3sg>	writes
write<V><Past>	wrote
write<V><PastPart>	written
write<V><PresPart>	writing
